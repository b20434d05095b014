/*
 * Checks that archives come out the same for the same entries and that the reading side accepts
 * them. A writer collects entries through Add and AddText, and Finish turns them into bytes.
 * Sorting by name and fixed times remove what could differ between two runs, which keeps hashes of
 * unchanged bundles stable.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <ctime>

#include "BundleTestSupport.h"
#include "engine/bundles/Bundle.h"
#include "engine/bundles/BundleWriter.h"
#include "engine/bundles/TextAsset.h"

namespace Engine {
namespace {

using BundleTest::Bytes;
using BundleTest::Png;

TEST(BundleWriterTest, TheSameEntriesGiveTheSameBytesInAnyOrder) {
    BundleWriter forward;
    forward.Add("b.txt", Bytes("second"));
    forward.Add("a.png", Png(3, 3));
    BundleWriter backward;
    backward.Add("a.png", Png(3, 3));
    backward.Add("b.txt", Bytes("second"));
    auto first = forward.Finish();
    auto second = backward.Finish();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, *second);

    // A writer stays usable after Finish: adding "b.txt" again with other text and finishing once
    // more must change the bytes.
    backward.Add("b.txt", Bytes("changed"));
    EXPECT_NE(*backward.Finish(), *first);
}

TEST(BundleWriterTest, EntriesAreSortedWithFixedTimesAndChosenCompression) {
    BundleWriter writer;
    writer.AddText("z.prefab", std::string(200, 'z'));
    writer.Add("m.png", Png(2, 2));
    writer.AddText("a.txt", std::string(200, 'a'));
    writer.Add("k.ogg", Bytes("OggS fake sound"));
    // The same extension as "a.txt", which is deflated, so only the explicit argument can explain
    // that this entry is stored.
    writer.Add("forced.txt", Bytes("stored anyway"), BundleCompression::Store);
    auto archive = writer.Finish();
    ASSERT_TRUE(archive);

    zip_error_t error;
    zip_error_init(&error);
    // The zero tells libzip not to free the buffer, which stays owned by the archive variable and
    // must outlive the opened zip.
    zip_source_t* source = zip_source_buffer_create(archive->data(), archive->size(), 0, &error);
    // ZIP_CHECKCONS adds strict consistency checks, so libzip judges the layout independently of
    // the bundle reader.
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_TRUE(zip);
    // Listed by name, not in the order added, and compared by index below.
    const std::vector<std::pair<std::string, uint16_t>> expected = {{"a.txt", ZIP_CM_DEFLATE},
                                                                    {"forced.txt", ZIP_CM_STORE},
                                                                    {"k.ogg", ZIP_CM_STORE},
                                                                    {"m.png", ZIP_CM_STORE},
                                                                    {"z.prefab", ZIP_CM_DEFLATE}};
    ASSERT_EQ(zip_get_num_entries(zip, 0), static_cast<zip_int64_t>(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        zip_stat_t stat;
        ASSERT_EQ(zip_stat_index(zip, i, 0, &stat), 0);
        EXPECT_EQ(stat.name, expected[i].first);
        EXPECT_EQ(stat.comp_method, expected[i].second) << stat.name;
        // Zip times carry no time zone and libzip reads them as local time, so converting back to
        // local time gives midnight on 1 January 1980 wherever the test runs. The field tm_yday
        // counts from 0.
        std::tm local{};
        ::localtime_r(&stat.mtime, &local);
        EXPECT_EQ(local.tm_year + 1900, 1980) << stat.name;
        EXPECT_EQ(local.tm_yday, 0) << stat.name;
        EXPECT_EQ(local.tm_hour * 60 + local.tm_min, 0) << stat.name;
    }
    // Closes the read-only archive without writing and releases its source too.
    zip_discard(zip);
    zip_error_fini(&error);
}

TEST(BundleWriterTest, WhatIsWrittenReadsBack) {
    BundleWriter writer;
    writer.AddText("greeting.txt", "¡Hola!");
    auto archive = writer.Finish();
    ASSERT_TRUE(archive);
    auto bundle = Bundle::OpenBytes(*archive, "samples/greeting.es");
    ASSERT_TRUE(bundle) << bundle.Error();
    auto* text = (*bundle)->LoadAsset<TextAsset>("greeting.txt");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Text(), "¡Hola!");
}

// An archive with no entries still has an end record, so it opens, unlike a buffer of no bytes.
TEST(BundleWriterTest, AnArchiveWithoutEntriesOpensEmpty) {
    auto archive = BundleWriter().Finish();
    ASSERT_TRUE(archive);
    auto bundle = Bundle::OpenBytes(*archive, "empty");
    ASSERT_TRUE(bundle) << bundle.Error();
    EXPECT_TRUE((*bundle)->AssetNames().empty());
}

}  // namespace
}  // namespace Engine
