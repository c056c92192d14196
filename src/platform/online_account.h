#pragma once
// The device's key to its online account: the account id and this device's secret, kept in the
// data directory in a file only the player can read. The server knows only a hash of the secret.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct OnlineAccount {
    std::string accountId;    // 16 lower-case hex digits
    std::string deviceSecret; // 43 base64url characters
    std::string name;

    // The Authorization header's value.
    std::string bearer() const { return "Bearer " + accountId + "." + deviceSecret; }
};

bool isValidAccountId(std::string_view id);
bool isValidDeviceSecret(std::string_view secret);

// None when there is no file; none with `why` set when it is there but unusable.
std::optional<OnlineAccount> loadOnlineAccount(const std::filesystem::path& file, std::string& why);
bool saveOnlineAccount(const std::filesystem::path& file, const OnlineAccount& account, std::string& why);

// A pairing code as the player may type it: spaces and dashes dropped, letters made upper case.
// Empty when what is left is not 8 characters of the code alphabet.
std::string normalPairingCode(std::string_view typed);

} // namespace platform
