// JSON records arrive from the network and the disk cache: any text decodes
// to a record or to none, and a decoded record encodes and decodes again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "framework/data/JSONParser.h"

namespace FuzzRecords {

struct Entry {
    ENGINE_RECORD(Entry, void)
    static void DescribeFields(Engine::Fields<Entry>& fields) {
        fields.Add<&Entry::Name>("Name").Add<&Entry::Count>("Count");
    }
    std::string Name;
    int Count = 0;
};

struct Document {
    ENGINE_RECORD(Document, void)
    static void DescribeFields(Engine::Fields<Document>& fields) {
        fields.Add<&Document::Id>("Id")
            .Add<&Document::Ratio>("Ratio")
            .Add<&Document::Active>("Active")
            .Add<&Document::Stamp>("Stamp")
            .Add<&Document::Tags>("Tags")
            .Add<&Document::Entries>("Entries")
            .Add<&Document::Counts>("Counts")
            .Add<&Document::Favourite>("Favourite")
            .Add<&Document::Grid>("Grid");
    }
    int Id = 0;
    float Ratio = 0;
    bool Active = false;
    int64_t Stamp = 0;
    std::vector<std::string> Tags;
    std::vector<Entry> Entries;
    std::map<std::string, int> Counts;
    std::shared_ptr<Entry> Favourite;
    std::vector<std::vector<int>> Grid;
};

}  // namespace FuzzRecords

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Framework::Data::JSONParser;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto record = JSONParser::FromJsonString<FuzzRecords::Document>(text);
    JSONParser::FromJsonString<JSONParser::Json>(text);
    if (!record) return 0;
    std::optional<std::string> encoded = JSONParser::TryToJsonString(*record);
    // A float read from the text may be one JSON cannot hold (inf from 1e999).
    if (!encoded) return 0;
    Fuzz::Require(JSONParser::FromJsonString<FuzzRecords::Document>(*encoded).has_value(),
                  "an encoded record decodes again");
    return 0;
}
