#pragma once
// The sign-in prompt drawn in the game: "Sign in" / "Not now". The panel answers once and goes.

#include "app/overlay_host.h"
#include "engine/behaviour.h"
#include "platform/sign_in_prompt.h"

#include <functional>

namespace app {

class SignInPanel : public engine::Behaviour {
public:
    std::function<void(bool)> answer;

    void SignIn() { reply(true); }
    void NotNow() { reply(false); }
    // A prompt removed unanswered (the game closing) counts as "Not now".
    void onRemove() override;

private:
    void reply(bool signIn);
};

class DrawnSignInPrompt : public platform::SignInPrompt {
public:
    explicit DrawnSignInPrompt(OverlayHost& host) : host_(host) {}
    void ask(std::function<void(bool)> answer) override;

private:
    OverlayHost& host_;
};

} // namespace app
