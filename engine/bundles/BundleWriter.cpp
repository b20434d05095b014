/*
 * Collects entries in memory by name and turns them into zip bytes in one go. Adding only stores
 * the bytes and a compression choice; finishing builds a libzip archive over a memory buffer,
 * closes it, then reads that buffer back. The entries stay as they are, so more can be added and
 * the archive finished again.
 */
#include "engine/bundles/BundleWriter.h"

#include <zip.h>

#include "engine/bundles/Bundle.h"

namespace Engine {
namespace {

// 1980-01-01 00:00, the earliest time the format can hold.
constexpr zip_uint16_t FIXED_DOS_TIME = 0;
// Years since 1980, month and day, packed from the high bits down: 0, 1 and 1 give 33.
constexpr zip_uint16_t FIXED_DOS_DATE = (0 << 9) | (1 << 5) | 1;
// A regular file readable by everyone (Unix mode 0644 in the high half).
constexpr zip_uint32_t FIXED_ATTRIBUTES = 0100644u << 16;

// Returns false so that a caller can record the message and clear its flag in one expression.
bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

BundleCompression BundleWriter::DefaultCompression(std::string_view entryName) {
    BundleEntryKind kind = BundleEntryKindOf(entryName);
    return kind == BundleEntryKind::Picture || kind == BundleEntryKind::Sound ? BundleCompression::Store
                                                                              : BundleCompression::Deflate;
}

void BundleWriter::Add(std::string name, std::vector<uint8_t> bytes) {
    // Worked out in its own statement because the next line moves the name away.
    BundleCompression compression = DefaultCompression(name);
    Add(std::move(name), std::move(bytes), compression);
}

void BundleWriter::Add(std::string name, std::vector<uint8_t> bytes, BundleCompression compression) {
    _entries[std::move(name)] = Entry{std::move(bytes), compression};
}

void BundleWriter::AddText(std::string name, std::string_view text) {
    Add(std::move(name), std::vector<uint8_t>(text.begin(), text.end()));
}

Result<std::vector<uint8_t>> BundleWriter::Finish() const {
    std::string error;
    zip_error_t zipError;
    zip_error_init(&zipError);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zipError);
    if (!target) {
        Fail(error, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        return Failure(error);
    }
    // Keeps the buffer alive after the archive is closed, to read the result.
    zip_source_keep(target);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zipError);
    if (!archive) {
        Fail(error, zip_error_strerror(&zipError));
        zip_error_fini(&zipError);
        // A failed open takes no reference, so both the one from creation and the kept one are
        // dropped here.
        zip_source_free(target);
        zip_source_free(target);
        return Failure(error);
    }
    zip_error_fini(&zipError);

    bool ok = true;
    for (const auto& [name, entry] : _entries) {
        // The last argument 0 means libzip borrows the bytes instead of owning them. They are read
        // only when the archive is closed, so the entries must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = data ? zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // The archive owns the source only once the add succeeds; until then it has to be
            // freed here.
            if (data) zip_source_free(data);
            ok = Fail(error, name + ": " + zip_strerror(archive));
            break;
        }
        zip_int32_t method = entry.compression == BundleCompression::Store ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        if (zip_set_file_compression(archive, index, method, 9) != 0 ||
            zip_file_set_dostime(archive, index, FIXED_DOS_TIME, FIXED_DOS_DATE, 0) != 0 ||
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, FIXED_ATTRIBUTES) != 0) {
            ok = Fail(error, name + ": " + zip_strerror(archive));
            break;
        }
    }
    if (!ok) {
        // Discarding drops the archive's reference to the buffer, and the next line drops the kept
        // one.
        zip_discard(archive);
        zip_source_free(target);
        return Failure(error);
    }
    // Closing does the compressing and writing, so data errors can first show up here. A failed
    // close leaves the archive open: its message is read first, then it is discarded.
    if (zip_close(archive) != 0) {
        Fail(error, zip_strerror(archive));
        zip_discard(archive);
        zip_source_free(target);
        return Failure(error);
    }

    std::vector<uint8_t> bytes;
    if (_entries.empty()) {
        // libzip writes nothing for an archive without entries; an empty
        // archive is the 22-byte end record alone.
        bytes = {0x50, 0x4b, 0x05, 0x06, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    } else if (zip_source_open(target) == 0) {
        uint8_t buffer[65536];
        zip_int64_t read = 0;
        // A read gives 0 at the end and a negative number on error, so the two are told apart
        // after the loop.
        while ((read = zip_source_read(target, buffer, sizeof(buffer))) > 0) {
            bytes.insert(bytes.end(), buffer, buffer + read);
        }
        zip_source_close(target);
        if (read < 0) ok = Fail(error, "the archive could not be read back");
    } else {
        ok = Fail(error, "the archive could not be read back");
    }
    zip_source_free(target);
    if (!ok) return Failure(error);
    return bytes;
}

}  // namespace Engine
