// savetool: save files to JSON and back, one-line errors with status 2, and no crash on any input.

#include "state/record_stream.h"
#include "state/save_file.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <sys/stat.h>

using namespace lc;

namespace {

using Bytes = std::vector<std::uint8_t>;

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

test::ProcessResult savetool(std::vector<std::string> args) {
    args.insert(args.begin(), LC_SAVETOOL);
    return test::run(args);
}

Dataplayer sample() {
    Dataplayer p;
    p.coins = 321;
    p.tutocomplete = true;
    p.rubis = Rubyslots{"red", std::nullopt, "red", std::nullopt, std::nullopt, "blue"};
    p.skinflip.reset();
    p.flipmile = true;
    return p;
}

void expectOneLineError(const test::ProcessResult& r, const std::string& what) {
    EXPECT_TRUE(r.exited) << what;
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_TRUE(r.out.empty()) << what;
    ASSERT_FALSE(r.err.empty()) << what;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << what << ": " << r.err;
}

} // namespace

TEST(Savetool, PrintsAPlayerFileAsJsonWithTheRecordsFieldNames) {
    test::TempDir dir;
    writeBytes(dir.file("p.issou"), encode(sample()));
    const auto r = savetool({"to-json", dir.file("p.issou")});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto json = nlohmann::ordered_json::parse(r.out);
    EXPECT_EQ(json["class"], "Dataplayer");
    EXPECT_EQ(json["coins"], 321);
    EXPECT_EQ(json["tutocomplete"], true);
    EXPECT_EQ(json["rubis"], nlohmann::ordered_json::parse(R"(["red", null, "red", null, null, "blue"])"));
    EXPECT_TRUE(json["skinflip"].is_null());
    ASSERT_EQ(json.size(), 23u);
    EXPECT_EQ(std::next(json.begin())->get<int>(), 321); // fields in file order, after the class
    EXPECT_EQ(json.items().begin().key(), "class");
}

TEST(Savetool, JsonGoesBackToTheSameStreamForBothRecords) {
    test::TempDir dir;
    Datasettings s;
    s.soundvolume = -0.0f;
    s.light = 0.1f;
    s.frame = 2;
    const std::vector<Bytes> streams = {encode(sample()), encode(Dataplayer{}), encode(s),
                                        encode(Datasettings{})};
    for (std::size_t i = 0; i < streams.size(); ++i) {
        writeBytes(dir.file("in"), streams[i]);
        const auto json = savetool({"to-json", dir.file("in")});
        ASSERT_EQ(json.status, 0) << json.err;
        writeText(dir.file("j.json"), json.out);
        const auto back = savetool({"from-json", dir.file("j.json"), dir.file("out" + std::to_string(i))});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(savefile::read(dir.file("out" + std::to_string(i))).bytes, streams[i]) << "stream " << i;
    }
}

TEST(Savetool, FromJsonSavesLikeTheGameKeepingTheOldFileAsBackup) {
    test::TempDir dir;
    writeBytes(dir.file("out"), encode(sample()));
    writeText(dir.file("j.json"), R"({"class": "Dataplayer", "coins": 5, "flipnormal": false})");
    const auto r = savetool({"from-json", dir.file("j.json"), dir.file("out")});
    ASSERT_EQ(r.status, 0) << r.err;
    Dataplayer want;
    want.coins = 5;
    want.flipnormal = false;
    EXPECT_EQ(decodeDataplayer(savefile::read(dir.file("out")).bytes).value(), want);
    EXPECT_EQ(decodeDataplayer(savefile::read(dir.file("out.bak")).bytes).value(), sample());

    writeText(dir.file("s.json"),
              R"({"class": "Datasettings", "soundvolume": "-Infinity", "automode": false})");
    ASSERT_EQ(savetool({"from-json", dir.file("s.json"), dir.file("s.issou")}).status, 0);
    const auto settings = decodeDatasettings(savefile::read(dir.file("s.issou")).bytes).value();
    EXPECT_LT(settings.soundvolume, -3.0e38f);
    EXPECT_FALSE(settings.automode);
}

TEST(Savetool, ErrorsPrintOneLineAndExitWithStatusTwo) {
    test::TempDir dir;
    writeBytes(dir.file("cut"), Bytes{0, 1, 0, 0});
    writeText(dir.file("bad.json"), "{ not json");
    struct Case {
        const char* what;
        std::string json; // written to j.json when not empty
        std::vector<std::string> args;
    };
    const std::string j = dir.file("j.json"), out = dir.file("o");
    std::string manyRubies = R"({"class": "Dataplayer", "rubis": [null)";
    for (int i = 0; i < 300000; ++i)
        manyRubies += ",null";
    manyRubies += "]}";
    // Few enough values for the stream, too many bytes for a save file.
    std::string longRubies = R"({"class": "Dataplayer", "rubis": ["ruby0")";
    for (int i = 1; i < 120000; ++i)
        longRubies += ",\"ruby" + std::to_string(i) + "\"";
    longRubies += "]}";
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0644), 0);
    const Case cases[] = {
        {"no arguments", "", {}},
        {"an unknown command", "", {"print", "x"}},
        {"a missing file", "", {"to-json", dir.file("none")}},
        {"a cut file", "", {"to-json", dir.file("cut")}},
        {"a directory", "", {"to-json", dir.path().string()}},
        {"text that is not JSON", "", {"from-json", dir.file("bad.json"), out}},
        {"a missing JSON file", "", {"from-json", dir.file("none.json"), out}},
        {"JSON that is not an object", "[1, 2]", {"from-json", j, out}},
        {"no class", R"({"coins": 1})", {"from-json", j, out}},
        {"an unknown class", R"({"class": "Player"})", {"from-json", j, out}},
        {"an unknown field", R"({"class": "Dataplayer", "lives": 3})", {"from-json", j, out}},
        {"a field of the wrong type", R"({"class": "Dataplayer", "coins": "many"})", {"from-json", j, out}},
        {"a number past 32 bits", R"({"class": "Dataplayer", "coins": 4294967296})", {"from-json", j, out}},
        {"a fractional count", R"({"class": "Dataplayer", "record": 1.5})", {"from-json", j, out}},
        {"rubies that are not strings", R"({"class": "Dataplayer", "rubis": [1]})", {"from-json", j, out}},
        {"more rubies than a save file may hold", manyRubies, {"from-json", j, out}},
        {"a record longer than a save file may hold", longRubies, {"from-json", j, out}},
        {"a FIFO to read", "", {"to-json", dir.file("fifo")}},
        {"JSON from a FIFO", "", {"from-json", dir.file("fifo"), out}},
        {"a device to write", R"({"class": "Datasettings"})", {"from-json", j, "/dev/null"}},
        {"an output that cannot be written",
         R"({"class": "Datasettings"})",
         {"from-json", j, dir.file("no/dir/o")}},
    };
    for (const Case& c : cases) {
        if (!c.json.empty()) writeText(j, c.json);
        expectOneLineError(savetool(c.args), c.what);
    }
}

TEST(Savetool, RandomAndCutInputsNeverCrashIt) {
    test::TempDir dir;
    const std::string file = dir.file("f");
    const Bytes valid = encode(sample());
    std::mt19937 random(7);
    std::vector<Bytes> inputs;
    for (std::size_t n = 0; n < valid.size(); n += 3)
        inputs.emplace_back(valid.begin(), valid.begin() + static_cast<std::ptrdiff_t>(n));
    for (int i = 0; i < 100; ++i) {
        Bytes b = valid;
        for (int k = 0; k < 1 + i % 4; ++k)
            b[random() % b.size()] = static_cast<std::uint8_t>(random());
        inputs.push_back(std::move(b));
    }
    for (int i = 0; i < 60; ++i) {
        Bytes b(random() % 600);
        for (auto& byte : b)
            byte = static_cast<std::uint8_t>(random());
        if (i % 2 == 0 && b.size() > 17)
            std::copy(valid.begin(), valid.begin() + 17, b.begin()); // a real header
        inputs.push_back(std::move(b));
    }
    for (const Bytes& input : inputs) {
        writeBytes(file, input);
        const auto r = savetool({"to-json", file});
        ASSERT_TRUE(r.exited) << "savetool died of signal " << r.status << " on " << input.size() << " bytes";
        ASSERT_TRUE(r.status == 0 || r.status == 2) << "status " << r.status;
        if (r.status == 0) {
            EXPECT_TRUE(nlohmann::json::accept(r.out));
        }
    }

    // And JSON: cuts and changed characters of a valid description.
    writeBytes(file, valid);
    const std::string json = savetool({"to-json", file}).out;
    for (int i = 0; i < 60; ++i) {
        std::string text = json;
        if (i % 2)
            text.resize(random() % text.size());
        else
            text[random() % text.size()] = static_cast<char>(random());
        writeText(dir.file("j.json"), text);
        const auto r = savetool({"from-json", dir.file("j.json"), dir.file("o")});
        ASSERT_TRUE(r.exited) << "savetool died of signal " << r.status;
        ASSERT_TRUE(r.status == 0 || r.status == 2) << "status " << r.status;
    }
}
