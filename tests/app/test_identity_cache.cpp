#include "app/identity.h"
#include "app/identity_cache.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void put(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

class IdentityCache : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("lc-identity-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        put(content() / "scenes" / "a.json", "{}");
        put(content() / "templates" / "b.json", "[1, 2]");
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path content() const { return root_ / "content"; }
    fs::path cache() const { return root_ / "data" / "content.identity"; }
    // Plants a made-up identity under the folder's current fingerprint: a reply of it proves no hashing.
    void plant() {
        std::ifstream in(cache());
        std::string format, folder, print;
        std::getline(in, format);
        std::getline(in, folder);
        std::getline(in, print);
        in.close();
        put(cache(), format + "\n" + folder + "\n" + print + "\nfeedfacefeedface\n");
    }
    fs::path root_;
};

TEST_F(IdentityCache, IsTheFoldersIdentityAndIsReadBackWhileNothingChanged) {
    fs::create_directories(root_ / "data");
    EXPECT_EQ(app::cachedContentIdentity(content(), cache()), app::contentIdentity(content()));
    plant();
    EXPECT_EQ(app::cachedContentIdentity(content(), cache()), "feedfacefeedface");
}

TEST_F(IdentityCache, IsHashedAgainWhenAFileChangesComesOrGoes) {
    fs::create_directories(root_ / "data");
    const struct {
        const char* what;
        std::function<void(const fs::path&)> change;
    } cases[] = {
        {"a longer file", [](const fs::path& c) { put(c / "scenes" / "a.json", "{ }"); }},
        {"a file of the same size written later",
         [](const fs::path& c) {
             put(c / "scenes" / "a.json", "[]");
             fs::last_write_time(c / "scenes" / "a.json",
                                 fs::last_write_time(c / "scenes" / "a.json") + std::chrono::seconds(5));
         }},
        {"a new file", [](const fs::path& c) { put(c / "templates" / "c.json", "{}"); }},
        {"a file gone", [](const fs::path& c) { fs::remove(c / "templates" / "c.json"); }},
    };
    for (const auto& c : cases) {
        app::cachedContentIdentity(content(), cache());
        plant();
        c.change(content());
        EXPECT_EQ(app::cachedContentIdentity(content(), cache()), app::contentIdentity(content())) << c.what;
    }
}

TEST_F(IdentityCache, AnIdentityKeptInAnOlderFormIsHashedAgain) {
    fs::create_directories(root_ / "data");
    app::cachedContentIdentity(content(), cache());
    std::ifstream in(cache());
    std::string format, rest, line;
    std::getline(in, format);
    while (std::getline(in, line))
        rest += line + "\n";
    in.close();
    put(cache(),
        rest.substr(0, rest.rfind('\n', rest.size() - 2) + 1) + "feedfacefeedface\n"); // no format line
    EXPECT_EQ(app::cachedContentIdentity(content(), cache()), app::contentIdentity(content()));
}

TEST(ContentIdentity, CountsWhatTheJsonSaysNotHowItIsWrittenAndLeavesTheProofsOut) {
    const std::string pid = std::to_string(::getpid()); // tests of other builds may run beside this one
    const fs::path a = fs::temp_directory_path() / ("lc-identity-spaced-" + pid),
                   b = fs::temp_directory_path() / ("lc-identity-packed-" + pid);
    fs::remove_all(a);
    fs::remove_all(b);
    put(a / "scenes" / "s.json", "{\n  \"b\": [1, 2.50],\n  \"a\": {\"x\": \"\u00e9\"}\n}\n");
    put(a / "proofs" / "s" / "entry1.txt", "1 1 0\n");
    put(b / "scenes" / "s.json", "{\"b\":[1,2.5],\"a\":{\"x\":\"\xc3\xa9\"}}");
    EXPECT_EQ(app::contentIdentity(a), app::contentIdentity(b))
        << "the browser's packed copy is the same content";
    put(b / "scenes" / "s.json", "{\"b\":[1,2.6],\"a\":{\"x\":\"\xc3\xa9\"}}");
    EXPECT_NE(app::contentIdentity(a), app::contentIdentity(b)) << "a changed number is other content";
    put(b / "scenes" / "s.json", "{\"b\":[1,2.5],\"a\":{\"x\":\"\xc3\xa9\"}}");
    put(b / "scenes" / "notes.txt", "x");
    EXPECT_NE(app::contentIdentity(a), app::contentIdentity(b)) << "a file beside the scenes counts";
    fs::remove_all(a);
    fs::remove_all(b);
}

TEST_F(IdentityCache, WithoutAPlaceToKeepItIsStillTheIdentity) {
    EXPECT_EQ(app::cachedContentIdentity(content(), root_ / "no" / "such" / "folder" / "file"),
              app::contentIdentity(content()));
}

} // namespace
