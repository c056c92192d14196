#pragma once
// The sign-in prompt ("Sign in" / "Not now") that the local game services show when a sign-in may
// prompt. The game draws it; headless runs answer it with a fixed choice.

#include <functional>

namespace platform {

class SignInPrompt {
public:
    virtual ~SignInPrompt() = default;
    // Shows the prompt; `answer` is called once, true for "Sign in", false for "Not now". It may
    // be called at once or in a later frame.
    virtual void ask(std::function<void(bool signIn)> answer) = 0;
};

// Answers every prompt with the same choice, without showing anything.
class FixedSignInPrompt : public SignInPrompt {
public:
    explicit FixedSignInPrompt(bool signIn) : signIn_(signIn) {}
    void ask(std::function<void(bool)> answer) override { answer(signIn_); }

private:
    bool signIn_;
};

} // namespace platform
