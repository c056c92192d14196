#include "platform/online_account.h"

#include "platform/atomic_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform {

namespace {
constexpr std::string_view kCodeLetters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
}

bool isValidAccountId(std::string_view id) {
    return id.size() == 16 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

bool isValidDeviceSecret(std::string_view secret) {
    return secret.size() == 43 && std::all_of(secret.begin(), secret.end(), [](char c) {
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
           });
}

std::optional<OnlineAccount> loadOnlineAccount(const std::filesystem::path& file, std::string& why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    auto text = readWholeFile(file, 64 * 1024);
    if (!text) {
        why = "cannot read " + file.string();
        return std::nullopt;
    }
    auto j = nlohmann::json::parse(*text, nullptr, false);
    OnlineAccount a;
    auto text_of = [&j](const char* key) {
        auto it = j.is_object() ? j.find(key) : j.end();
        return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    a.accountId = text_of("accountId");
    a.deviceSecret = text_of("deviceSecret");
    a.name = text_of("name");
    if (!isValidAccountId(a.accountId) || !isValidDeviceSecret(a.deviceSecret)) {
        why = file.string() + " does not hold an account id and a device secret";
        return std::nullopt;
    }
    return a;
}

bool saveOnlineAccount(const std::filesystem::path& file, const OnlineAccount& account, std::string& why) {
    nlohmann::json j{
        {"accountId", account.accountId}, {"deviceSecret", account.deviceSecret}, {"name", account.name}};
    return writePrivateFileAtomically(file, j.dump(2) + "\n", why);
}

std::string normalPairingCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (kCodeLetters.find(c) == std::string_view::npos) return {};
        code += c;
    }
    return code.size() == 8 ? code : std::string();
}

} // namespace platform
