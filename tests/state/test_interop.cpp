// Interop with the reference implementation of the stream format (under Mono): our reader decodes
// every stream it writes, it reads back every stream we write, and where both lay out the same
// records the bytes are the same.

#include "state/record_stream.h"
#include "state/save_file.h"
#include "support/canonical.h"
#include "support/process.h"
#include "support/temp_dir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>

using namespace lc;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as empty text, so a missing result is left for the caller's
// comparison to show.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The tests share one directory, which the reference program fills once with a .issou stream and a
// .expect text for each name. What a test writes itself goes into a directory of its own.
class Interop : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a path to mono, reference_ stays null, and SetUp takes that as the sign to skip
        // each test.
        if (std::string(LC_MONO).empty()) return;
        reference_ = std::make_unique<test::TempDir>();
        const auto r = test::run({LC_MONO, LC_INTEROP_EXE, "write", reference_->path().string()});
        ASSERT_TRUE(r.exited && r.status == 0) << r.err;
    }
    // Removes the directory as the suite ends, not during the destruction of statics at program
    // exit.
    static void TearDownTestSuite() { reference_.reset(); }

    void SetUp() override {
        if (!reference_) GTEST_SKIP() << "mono is not installed";
    }

    // Every stream the reference wrote, by name.
    static std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(reference_->path()))
            if (e.path().extension() == ".issou") out.push_back(e.path().stem().string());
        // Directory iteration has no set order; sorting gives the same order of cases and failures
        // on each run.
        std::sort(out.begin(), out.end());
        return out;
    }
    static Bytes streamOf(const std::string& name) {
        return savefile::read(reference_->file(name + ".issou")).bytes;
    }
    static std::string expected(const std::string& name) {
        return readText(reference_->file(name + ".expect"));
    }

    static std::unique_ptr<test::TempDir> reference_;
};

std::unique_ptr<test::TempDir> Interop::reference_;

} // namespace

TEST_F(Interop, OurReaderDecodesEveryStreamTheReferenceWrites) {
    const auto all = names();
    // With too few streams the loop below would pass having checked little or nothing, so the
    // count is required first.
    ASSERT_GE(all.size(), 400u);
    for (const auto& name : all) {
        auto record = decodeRecord(streamOf(name));
        ASSERT_TRUE(record.ok()) << name << ": " << record.error().message;
        EXPECT_EQ(test::canonical(record.value()), expected(name)) << name;
    }
}

// Each reference stream is decoded and encoded again by our code into a second directory, with our
// canonical text beside it as .expect. The reference then reads that directory and leaves its own
// view as .seen, so equal texts mean that both sides understand our bytes alike.
TEST_F(Interop, TheReferenceReadsBackEveryStreamWeWrite) {
    test::TempDir ours;
    std::size_t written = 0;
    for (const auto& name : names()) {
        auto record = decodeRecord(streamOf(name));
        ASSERT_TRUE(record.ok()) << name;
        // The generic lambda lets overload resolution pick the encode for whichever record type
        // the variant holds.
        std::visit([&](const auto& r) { writeBytes(ours.path() / (name + ".issou"), encode(r)); },
                   record.value());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the child process starts.
        std::ofstream(ours.path() / (name + ".expect")) << test::canonical(record.value());
        ++written;
    }
    const auto r = test::run({LC_MONO, LC_INTEROP_EXE, "read", ours.path().string()});
    ASSERT_TRUE(r.exited && r.status == 0) << r.err;
    for (const auto& name : names())
        EXPECT_EQ(readText(ours.path() / (name + ".seen")), readText(ours.path() / (name + ".expect")))
            << name;
    EXPECT_GE(written, 400u);
}

TEST_F(Interop, WhereBothWriteTheSameRecordTheBytesAreTheSame) {
    // Streams from the reference's default writer whose repeated strings are one object each (as
    // ours are); the others differ only in ids or in how much type information they carry.
    const char* cases[] = {"player_default",        "player_full",           "player_rubis_absent",
                           "player_skins_absent",   "player_shared_strings", "player_unicode",
                           "player_long_null_runs", "player_empty_rubis",    "settings_default",
                           "settings_full"};
    for (const char* name : cases) {
        const Bytes theirs = streamOf(name);
        auto record = decodeRecord(theirs);
        ASSERT_TRUE(record.ok()) << name;
        const Bytes mine = std::visit([](const auto& r) { return encode(r); }, record.value());
        EXPECT_EQ(mine, theirs) << name;
    }
}
