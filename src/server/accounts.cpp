#include "server/accounts.h"

#include "server/fields.h"
#include "server/secrets.h"
#include "server/writes.h"

#include <cctype>

namespace server {

namespace {
nlohmann::json credentials(const std::string& accountId, const std::string& secret, const std::string& name) {
    return {{"accountId", accountId}, {"deviceSecret", secret}, {"name", name}};
}
} // namespace

Reply Accounts::create(const nlohmann::json& body) {
    fields::object(body);
    auto name = fields::optionalString(body, "name");
    if (name && !fields::printable(*name, 24))
        throw ApiError(400, "bad_request", "\"name\" must be 1 to 24 printable characters");
    std::string id = secrets::newAccountId();
    std::string secret = secrets::newDeviceSecret();
    std::string shown = name ? *name : "Climber " + id.substr(0, 4);
    std::string hash = secrets::sha256Hex(secret);
    transact(pool_, true, [&](Connection& c) {
        std::int64_t now = clock_();
        c.query("INSERT INTO accounts (id, name, created_ms) VALUES ($1, $2, $3)", {id, shown, now});
        c.query("INSERT INTO devices (account_id, secret_hash, created_ms) VALUES ($1, $2, $3)",
                {id, hash, now});
    });
    return {201, credentials(id, secret, shown)};
}

std::optional<std::string> Accounts::authenticate(std::string_view authorization) {
    constexpr std::string_view kBearer = "Bearer ";
    if (authorization.substr(0, kBearer.size()) != kBearer) return std::nullopt;
    auto token = authorization.substr(kBearer.size());
    auto dot = token.find('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string accountId(token.substr(0, dot));
    auto secret = token.substr(dot + 1);
    if (!secrets::isAccountId(accountId) || !secrets::isDeviceSecret(secret)) return std::nullopt;
    std::string hash = secrets::sha256Hex(secret);
    auto rows = transact(pool_, false, [&](Connection& c) {
        return c.query("SELECT secret_hash FROM devices WHERE account_id = $1", {accountId});
    });
    bool match = false;
    for (std::size_t i = 0; i < rows.size(); ++i)
        match |= secrets::sameSecret(rows.text(i, 0), hash);
    if (!match) return std::nullopt;
    return accountId;
}

Reply Accounts::startPairing(const std::string& accountId) {
    std::string code = secrets::newPairingCode();
    transact(pool_, true, [&](Connection& c) {
        c.query("INSERT INTO pairing_codes (code_hash, account_id, expires_ms) VALUES ($1, $2, $3)",
                {secrets::sha256Hex(code), accountId, clock_() + kPairingSeconds * 1000});
    });
    return {201, {{"code", code}, {"expiresInSeconds", kPairingSeconds}}};
}

Reply Accounts::claimPairing(const nlohmann::json& body) {
    fields::object(body);
    std::string code = fields::string(body, "code");
    // Players type the code: small letters count as capitals, and spaces or a dash in the middle are ignored.
    std::string typed;
    for (char c : code)
        if (c != ' ' && c != '-') typed += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    bool wellFormed = typed.size() == 8;
    for (char c : typed)
        wellFormed &= secrets::kPairingAlphabet.find(c) != std::string_view::npos;
    if (!wellFormed)
        throw ApiError(400, "bad_request", "\"code\" must be the 8 characters shown on the other device");
    std::string secret = secrets::newDeviceSecret();
    std::string hash = secrets::sha256Hex(secret);
    auto found =
        transact(pool_, true, [&](Connection& c) -> std::optional<std::pair<std::string, std::string>> {
            std::int64_t now = clock_();
            auto rows = c.query(
                std::string("SELECT account_id, expires_ms, used FROM pairing_codes WHERE code_hash = $1") +
                    forUpdate(pool_.dialect()),
                {secrets::sha256Hex(typed)});
            if (rows.empty() || rows.integer(0, 1) <= now || rows.integer(0, 2) != 0) return std::nullopt;
            std::string accountId = rows.text(0, 0);
            auto devices = c.query("SELECT COUNT(*) FROM devices WHERE account_id = $1", {accountId});
            if (devices.integer(0, 0) >= kMaxDevices)
                throw ApiError(409, "conflict",
                               "this account already has " + std::to_string(kMaxDevices) + " devices");
            c.query("UPDATE pairing_codes SET used = 1 WHERE code_hash = $1", {secrets::sha256Hex(typed)});
            c.query("INSERT INTO devices (account_id, secret_hash, created_ms) VALUES ($1, $2, $3)",
                    {accountId, hash, now});
            auto name = c.query("SELECT name FROM accounts WHERE id = $1", {accountId});
            return std::make_pair(accountId, name.text(0, 0));
        });
    if (!found) throw ApiError(404, "not_found", "no such pairing code, or it has expired or been used");
    return {201, credentials(found->first, secret, found->second)};
}

Reply Accounts::me(const std::string& accountId) {
    return transact(pool_, false, [&](Connection& c) {
        auto name = c.query("SELECT name FROM accounts WHERE id = $1", {accountId});
        auto devices = c.query("SELECT COUNT(*) FROM devices WHERE account_id = $1", {accountId});
        if (name.empty()) throw ApiError(404, "not_found", "no such account");
        return Reply{
            200, {{"accountId", accountId}, {"name", name.text(0, 0)}, {"devices", devices.integer(0, 0)}}};
    });
}

void Accounts::forgetExpired() {
    transact(pool_, true,
             [&](Connection& c) { c.query("DELETE FROM pairing_codes WHERE expires_ms <= $1", {clock_()}); });
}

} // namespace server
