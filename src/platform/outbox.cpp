#include "platform/outbox.h"

#include "core/log.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

namespace platform {

using nlohmann::json;

void Outbox::load(std::string& why) {
    items_.clear();
    std::error_code ec;
    if (file_.empty() || !std::filesystem::exists(file_, ec)) return;
    auto text = readWholeFile(file_, 256u << 20);
    json j = text ? json::parse(*text, nullptr, false) : json();
    bool whole = j.is_array();
    if (whole)
        for (const auto& e : j) {
            auto text_of = [&e](const char* k) {
                auto it = e.is_object() ? e.find(k) : e.end();
                return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            OutboxItem item{text_of("key"), text_of("method"), text_of("path"), text_of("body"),
                            text_of("slot")};
            if (item.key.empty() || item.method.empty() || item.path.empty()) {
                whole = false;
                continue;
            }
            items_.push_back(std::move(item));
        }
    if (!whole) {
        // Kept beside it for whoever wants to look; the good items go on.
        std::filesystem::path aside = file_;
        aside += ".unreadable";
        std::filesystem::copy_file(file_, aside, std::filesystem::copy_options::overwrite_existing, ec);
        why = "part of " + file_.string() + " could not be read (kept as " + aside.string() + ")";
        std::string ignored;
        save(ignored);
    }
}

const OutboxItem* Outbox::find(const std::string& key) const {
    auto it = std::find_if(items_.begin(), items_.end(), [&](const OutboxItem& i) { return i.key == key; });
    return it == items_.end() ? nullptr : &*it;
}

const OutboxItem* Outbox::lastCommit(const std::string& slot) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (!slot.empty() && it->slot == slot) return &*it;
    return nullptr;
}

std::string Outbox::add(OutboxItem item, std::string& why) {
    item.key = freshKey();
    std::string key = item.key;
    items_.push_back(std::move(item));
    if (!save(why)) return {};
    return key;
}

void Outbox::remove(const std::string& key) {
    auto before = items_.size();
    items_.erase(
        std::remove_if(items_.begin(), items_.end(), [&](const OutboxItem& i) { return i.key == key; }),
        items_.end());
    std::string why;
    if (items_.size() != before && !save(why)) core::log::warning("Could not keep the online outbox: " + why);
}

bool Outbox::save(std::string& why) {
    if (file_.empty()) return true;
    json j = json::array();
    for (const auto& i : items_)
        j.push_back(
            {{"key", i.key}, {"method", i.method}, {"path", i.path}, {"body", i.body}, {"slot", i.slot}});
    return writeFileAtomically(file_, j.dump() + "\n", why);
}

std::string Outbox::freshKey() {
    std::random_device rd;
    static constexpr char kHex[] = "0123456789abcdef";
    std::string key;
    for (int i = 0; i < 4; ++i) {
        std::uint32_t n = rd();
        for (int k = 0; k < 8; ++k, n >>= 4)
            key += kHex[n & 15];
    }
    return key;
}

} // namespace platform
