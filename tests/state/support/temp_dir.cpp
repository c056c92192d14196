/*
 * Makes a uniquely named directory on construction and removes it with its contents on
 * destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace lc::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "lavaclimb-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    // mkdtemp fills in the name in place, so it needs a writable, null-terminated copy.
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make a temporary directory");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace lc::test
