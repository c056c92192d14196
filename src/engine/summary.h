#pragma once
// Behaviours that report on a headless run: each adds key=value fields to the final summary line.

#include <string>
#include <utility>
#include <vector>

namespace engine {

using SummaryFields = std::vector<std::pair<std::string, std::string>>;

class SummarySource {
public:
    virtual ~SummarySource() = default;
    virtual void summary(SummaryFields& out) const = 0;
};

} // namespace engine
