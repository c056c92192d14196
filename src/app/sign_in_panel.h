#pragma once
// The sign-in prompt drawn in the game: "Sign in" / "Not now". The panel answers once and goes.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "platform/sign_in_prompt.h"

#include <functional>

namespace app {

class AccountScreen;

class SignInPanel : public engine::Behaviour {
public:
    std::function<void(bool)> answer;
    // Online only: opens the account panel, where this device can join another's account.
    std::function<void()> otherDevice;

    void SignIn() { reply(true); }
    void NotNow() { reply(false); }
    void OtherDevice() {
        if (otherDevice) otherDevice();
    }
    // A prompt removed unanswered (the game closing) counts as "Not now".
    void onRemove() override;

private:
    void reply(bool signIn);
};

class DrawnSignInPrompt : public platform::SignInPrompt {
public:
    explicit DrawnSignInPrompt(OverlayHost& host) : host_(host) {}
    void ask(std::function<void(bool)> answer) override;
    // Online, the prompt offers "Other device"; joining there answers the prompt "Sign in".
    void offerOtherDevices(AccountScreen* screen) { account_ = screen; }

private:
    OverlayHost& host_;
    AccountScreen* account_ = nullptr;
};

} // namespace app
