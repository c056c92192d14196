#pragma once
// Reads one binary object stream into a Document. Every byte is treated as hostile: lengths, counts,
// ids and nesting are bounded, memory grows only within the limits, and any input gives a document
// or an error; nothing throws.

#include "state/nrbf/document.h"
#include "state/nrbf/result.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace nrbf {

// Bounds on what one stream may hold. Each is far above what a save file needs.
struct Limits {
    std::size_t maxBytes = 16u << 20;    // whole stream
    std::uint32_t maxObjects = 1u << 16; // strings, classes and arrays together
    std::uint32_t maxValues = 1u << 18;  // member values and array elements together
    std::uint32_t maxMembersPerClass = 4096;
    std::uint32_t maxClasses = 1024; // class layouts
    std::uint32_t maxLibraries = 256;
    std::uint32_t maxDepth = 64; // objects nested inline in members
    std::uint32_t maxRank = 32;
};

// Gives the type of a member of a class record that carries no member types (written by a peer that
// leaves types out when it deems them known). False when the member is unknown.
using MemberTypeResolver = bool (*)(std::string_view className, std::string_view memberName, MemberType& out);

struct DecodeOptions {
    Limits limits;
    MemberTypeResolver resolver = nullptr;
};

Result<Document> decode(std::span<const std::uint8_t> bytes, const DecodeOptions& options = {});

} // namespace nrbf
