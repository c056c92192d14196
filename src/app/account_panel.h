#pragma once
// The account panel of the online game services, opened from the sign-in prompt: it shows a
// short-lived code that lets another device join this account, and takes the code another device
// shows, typed on its own keypad (a phone has no keyboard to lend).

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "engine/ui/controls.h"

#include <functional>
#include <string>

namespace platform {
class RemoteGameServices;
}

namespace app {

class AccountPanel : public engine::Behaviour {
public:
    engine::Ref<engine::Text> code;   // the code for another device, or why there is none
    engine::Ref<engine::Text> typed;  // the code being typed
    engine::Ref<engine::Text> status; // how the last join went

    // Set by whoever opens the panel. `closed` is called once, true when this device joined
    // another's account.
    platform::RemoteGameServices* online = nullptr;
    std::function<void(bool joined)> closed;

    void ShowCode();
    void Type(const std::string& letter);
    void Erase();
    void Join();
    void Close();
    void onRemove() override;

    // The typed code as shown: "ABCD-23__".
    static std::string shown(const std::string& letters);

private:
    void setText(engine::Ref<engine::Text>& text, const std::string& value);
    void finish();

    std::string letters_;
    bool joined_ = false;
    bool asking_ = false;
};

// Opens the panel over whatever is on screen.
class AccountScreen {
public:
    AccountScreen(OverlayHost& host, platform::RemoteGameServices& online) : host_(host), online_(online) {}
    // Opens the panel; `closed` as AccountPanel's. Without the panel's template, `closed(false)` at once.
    void open(std::function<void(bool joined)> closed);

private:
    OverlayHost& host_;
    platform::RemoteGameServices& online_;
};

} // namespace app
