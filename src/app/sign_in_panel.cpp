#include "app/sign_in_panel.h"

#include "app/account_panel.h"
#include "engine/entity.h"
#include "engine/scene.h"

namespace app {

void SignInPanel::reply(bool signIn) {
    auto a = std::move(answer);
    answer = nullptr;
    if (a) a(signIn);
    if (alive()) entity().scene().destroy(entity());
}

void SignInPanel::onRemove() {
    if (auto a = std::move(answer)) {
        answer = nullptr;
        a(false);
    }
}

void DrawnSignInPrompt::ask(std::function<void(bool)> answer) {
    engine::Entity* e = host_.open("overlays/signin");
    auto* panel = e ? e->getComponent<SignInPanel>() : nullptr;
    if (!panel) {
        answer(false);
        return;
    }
    panel->answer = std::move(answer);
    engine::Entity* other = e->find("Panel/OtherDevice");
    if (other) other->setActive(account_ != nullptr);
    if (!account_) return;
    AccountScreen* screen = account_;
    engine::Ref<SignInPanel> prompt(panel);
    panel->otherDevice = [screen, prompt] {
        screen->open([prompt](bool joined) {
            if (SignInPanel* p = prompt.get(); p && joined) p->SignIn();
        });
    };
}

} // namespace app
