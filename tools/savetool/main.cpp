// savetool: save files to JSON and back.
//   savetool to-json FILE        prints the record in FILE as JSON
//   savetool from-json JSON OUT  writes the record described by JSON to OUT, as the game saves
// Errors print one line on stderr and exit with status 2.

#include "record_json.h"
#include "state/record_file.h"
#include "state/save_file.h"

#include <exception>
#include <iostream>
#include <string>

namespace {

constexpr int kFailed = 2;
constexpr std::size_t kMaxJsonBytes = 16u << 20;

int fail(const std::string& message) {
    std::cerr << "savetool: " << message << '\n';
    return kFailed;
}

int toJson(const std::string& path) {
    const auto file = lc::savefile::read(path);
    if (file.status == lc::savefile::ReadStatus::Missing) return fail("no such file " + path);
    if (file.status != lc::savefile::ReadStatus::Ok) return fail(file.error);
    std::vector<std::string> notes;
    auto record = lc::decodeRecord(file.bytes, &notes);
    if (!record) return fail(path + ": " + record.error().message);
    for (const auto& note : notes)
        std::cerr << "savetool: warning: " << note << '\n';
    std::cout << lc::toJson(record.value()).dump(2) << '\n';
    return 0;
}

int fromJson(const std::string& jsonPath, const std::string& out) {
    const auto file = lc::savefile::read(jsonPath, kMaxJsonBytes);
    if (file.status == lc::savefile::ReadStatus::Missing) return fail("no such file " + jsonPath);
    if (file.status != lc::savefile::ReadStatus::Ok) return fail(file.error);
    const auto json = nlohmann::json::parse(file.bytes.begin(), file.bytes.end(), nullptr, false);
    if (json.is_discarded()) return fail(jsonPath + " is not valid JSON");
    auto record = lc::fromJson(json);
    if (!record) return fail(jsonPath + ": " + record.error());
    const lc::SaveOutcome outcome =
        std::visit([&](const auto& r) { return lc::saveRecordFile(out, r); }, record.value());
    if (!outcome.warning.empty()) std::cerr << "savetool: warning: " << outcome.warning << '\n';
    if (!outcome.saved) return fail(outcome.error);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "to-json" && argc == 3) return toJson(argv[2]);
        if (command == "from-json" && argc == 4) return fromJson(argv[2], argv[3]);
        return fail("usage: savetool to-json FILE | savetool from-json JSON OUT");
    } catch (const std::exception& e) {
        return fail(std::string("unexpected failure: ") + e.what());
    }
}
