#pragma once
// The one error that bad content raises: it names the file and the JSON path.

#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string jsonPath, const std::string& what)
        : std::runtime_error(file + ": at " + (jsonPath.empty() ? std::string("/") : jsonPath) + ": " + what),
          file_(std::move(file)), path_(std::move(jsonPath)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

} // namespace engine
