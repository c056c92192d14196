// The held keys: a set of names read in name order, whether a name is one of the usual keys or
// one a device made up.

#include "engine/input.h"
#include "engine/key_set.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

std::vector<std::string> names(const KeySet& keys) {
    return {keys.begin(), keys.end()};
}

TEST(KeySet, NamesComeOutInNameOrderWhateverTheirKind) {
    const KeySet keys{"space", ",", "left shift", "zz", "a", "keypad enter", "f13"};
    EXPECT_EQ(names(keys),
              (std::vector<std::string>{",", "a", "f13", "keypad enter", "left shift", "space", "zz"}));
    EXPECT_EQ(keys.size(), 7u);
}

TEST(KeySet, ANameHeldTwiceIsHeldOnceAndLetGoOnce) {
    for (const char* name : {"space", "media play"}) {
        KeySet keys;
        keys.insert(name);
        keys.insert(std::string(name));
        EXPECT_EQ(keys.size(), 1u) << name;
        EXPECT_EQ(keys.count(name), 1u) << name;
        EXPECT_EQ(keys.erase(name), 1u) << name;
        EXPECT_EQ(keys.erase(name), 0u) << name;
        EXPECT_TRUE(keys.empty()) << name;
        EXPECT_EQ(keys.begin(), keys.end()) << name;
    }
}

TEST(KeySet, SetsAreEqualByTheirNamesNotByHowTheyCame) {
    KeySet a{"up", "§", "escape"};
    KeySet b;
    b.insert("escape");
    b.insert("x");
    b.insert("§");
    b.insert("up");
    EXPECT_NE(a, b);
    b.erase("x");
    EXPECT_EQ(a, b);
    const KeySet copy = a;
    EXPECT_EQ(copy, a);
    a.clear();
    EXPECT_EQ(a, KeySet{});
    EXPECT_TRUE(copy.contains("§"));
    EXPECT_FALSE(copy.contains("x"));
}

TEST(KeySet, AKeyWentDownOnlyInTheFrameItCameIn) {
    InputState in;
    in.keys.insert("space");
    EXPECT_TRUE(in.keyWentDown("space"));
    in.keysBefore = in.keys;
    EXPECT_FALSE(in.keyWentDown("space"));
    EXPECT_TRUE(in.keyHeld("space"));
    EXPECT_TRUE(in.hold());
    in.pointerHeld = true; // both at once cancel out
    EXPECT_FALSE(in.hold());
}

} // namespace
} // namespace engine
