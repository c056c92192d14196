#include "bench_client.h"

#include <algorithm>
#include <cstdio>
#include <openssl/evp.h>

namespace servicesload {

BenchClient::BenchClient(const std::string& url) : http_(std::make_unique<httplib::Client>(url)) {
    http_->enable_server_certificate_verification(false);
    http_->set_keep_alive(true);
    http_->set_tcp_nodelay(true);
    http_->set_connection_timeout(5);
    http_->set_read_timeout(15);
}

httplib::Headers BenchClient::headers(const std::string& key) const {
    httplib::Headers h;
    if (!bearer_.empty()) h.emplace("Authorization", bearer_);
    if (!key.empty()) h.emplace("Idempotency-Key", key);
    return h;
}

namespace {
Answer answerOf(const httplib::Result& r) {
    Answer a;
    if (!r) return a;
    a.status = r->status;
    a.body = nlohmann::json::parse(r->body, nullptr, false);
    return a;
}
} // namespace

Answer BenchClient::get(const std::string& path) {
    return answerOf(http_->Get(path.c_str(), headers("")));
}
Answer BenchClient::post(const std::string& path, const nlohmann::json& body, const std::string& key) {
    return answerOf(http_->Post(path.c_str(), headers(key), body.dump(), "application/json"));
}
Answer BenchClient::put(const std::string& path, const nlohmann::json& body, const std::string& key) {
    return answerOf(http_->Put(path.c_str(), headers(key), body.dump(), "application/json"));
}

bool BenchClient::signUp() {
    auto a = post("/v1/accounts", nlohmann::json::object());
    if (a.status != 201) return false;
    signInAs(a.body["accountId"], a.body["deviceSecret"]);
    return true;
}

void BenchClient::signInAs(const std::string& accountId, const std::string& secret) {
    accountId_ = accountId;
    secret_ = secret;
    bearer_ = "Bearer " + accountId + "." + secret;
}

std::string base64(const std::string& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        std::uint32_t n =
            (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
        for (int s = 18; s >= 0; s -= 6)
            out += table[(n >> s) & 63];
    }
    if (i + 1 == bytes.size()) {
        std::uint32_t n = std::uint8_t(bytes[i]) << 16;
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8);
        out += table[(n >> 18) & 63];
        out += table[(n >> 12) & 63];
        out += table[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string commitBytes(int slot, std::int64_t version) {
    std::uint64_t h = 1469598103934665603ull ^ (static_cast<std::uint64_t>(slot) << 32) ^
                      static_cast<std::uint64_t>(version);
    std::size_t size = 256 + (h * 2654435761u) % 32768;
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        bytes[i] = static_cast<char>(h >> 56);
    }
    return bytes;
}

std::string benchSecret(std::int64_t n) {
    std::string seed = "lavaclimb-bench-" + std::to_string(n);
    unsigned char digest[32];
    unsigned int length = 0;
    EVP_Digest(seed.data(), seed.size(), digest, &length, EVP_sha256(), nullptr);
    std::string b = base64(std::string(reinterpret_cast<char*>(digest), 32));
    b.resize(43);
    for (char& c : b)
        c = c == '+' ? '-' : c == '/' ? '_' : c;
    return b;
}

std::string benchAccountId(std::int64_t n) {
    char id[17];
    std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(n));
    return id;
}

std::string writeKey(const char* prefix, int client, std::int64_t n) {
    char key[64];
    std::snprintf(key, sizeof key, "%s%d-%lld", prefix, client, static_cast<long long>(n));
    return key;
}

void Latencies::merge(const Latencies& other) {
    ms.insert(ms.end(), other.ms.begin(), other.ms.end());
    errors += other.errors;
}

double Latencies::percentile(double p) {
    if (ms.empty()) return 0;
    std::sort(ms.begin(), ms.end());
    std::size_t i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(ms.size() - 1) + 0.5);
    return ms[std::min(i, ms.size() - 1)];
}

} // namespace servicesload
