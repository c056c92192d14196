#include "app/account_panel.h"

#include "engine/entity.h"
#include "engine/scene.h"
#include "platform/online_account.h"
#include "platform/remote_game_services.h"

namespace app {

namespace {
constexpr size_t kCodeLength = 8;
}

std::string AccountPanel::shown(const std::string& letters) {
    std::string out;
    for (size_t i = 0; i < kCodeLength; ++i) {
        if (i == kCodeLength / 2) out += '-';
        out += i < letters.size() ? letters[i] : '_';
    }
    return out;
}

void AccountPanel::setText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void AccountPanel::ShowCode() {
    if (!online || asking_) return;
    asking_ = true;
    setText(code, "Asking for a code...");
    engine::Ref<AccountPanel> self(this);
    online->pairingCode().then([self](const std::optional<std::string>& got) {
        AccountPanel* p = self.get();
        if (!p) return;
        p->asking_ = false;
        if (got)
            p->setText(p->code, "Your code: " + got->substr(0, 4) + "-" + got->substr(4) + " (5 minutes)");
        else
            p->setText(p->code, "No code now: sign in here first, online");
    });
}

void AccountPanel::Type(const std::string& letter) {
    if (letters_.size() >= kCodeLength || letter.size() != 1) return;
    letters_ += letter;
    setText(typed, shown(letters_));
}

void AccountPanel::Erase() {
    if (!letters_.empty()) letters_.pop_back();
    setText(typed, shown(letters_));
}

void AccountPanel::Join() {
    if (!online || asking_) return;
    if (platform::normalPairingCode(letters_).empty()) {
        setText(status, "Type the 8 letters and digits of the code");
        return;
    }
    asking_ = true;
    setText(status, "Joining...");
    engine::Ref<AccountPanel> self(this);
    online->claimPairingCode(letters_).then([self](const platform::Status& s) {
        AccountPanel* p = self.get();
        if (!p) return;
        p->asking_ = false;
        if (s == platform::Status::Success) {
            p->joined_ = true;
            p->setText(p->status, "Joined: this device plays on that account");
            return;
        }
        p->setText(p->status, s == platform::Status::BadInput ? "That code did not work (used or too old?)"
                                                              : "The server could not be reached");
    });
}

void AccountPanel::Close() {
    finish();
    if (alive()) entity().scene().destroy(entity());
}

void AccountPanel::onRemove() {
    finish();
}

void AccountPanel::finish() {
    if (auto c = std::move(closed)) {
        closed = nullptr;
        c(joined_);
    }
}

void AccountScreen::open(std::function<void(bool joined)> closed) {
    engine::Entity* e = host_.open("overlays/account");
    auto* panel = e ? e->getComponent<AccountPanel>() : nullptr;
    if (!panel) {
        if (closed) closed(false);
        return;
    }
    panel->online = &online_;
    panel->closed = std::move(closed);
    if (panel->typed) panel->typed->text = AccountPanel::shown("");
}

} // namespace app
