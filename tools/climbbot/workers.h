#pragma once
// Work spread over child processes: the game keeps one save folder a process, so trials that run
// side by side run in processes of their own. Each child does every `jobs`-th item and sends back
// what it made as text; a child that fails gives its items' texts empty.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace climbbot {

// work(i) for i in [0, count), over `jobs` processes (1: here, in order); the texts in item order.
std::vector<std::string> inWorkers(int jobs, std::size_t count,
                                   const std::function<std::string(std::size_t)>& work);

} // namespace climbbot
