#include "gadgets/ondown.h"

#include "core/log.h"
#include "engine/entity.h"

namespace gadgets {

void Ondown::start() {
    butt = entity().getComponent<engine::Image>();
    content = entity().children().empty() ? nullptr : entity().children().front();
    trans = content ? content->getComponent<engine::UiRect>() : nullptr;
    if (trans) init = {trans->anchoredPosition.x, trans->anchoredPosition.y, 0.0f};
}

void Ondown::OnPointerDown() {
    core::log::info("Button was clicked");
    if (butt) butt->sprite = pressed;
    if (trans) trans->anchoredPosition = {init.x, init.y - decal};
}

void Ondown::OnPointerUp() {
    if (butt) butt->sprite = normal;
    if (trans) trans->anchoredPosition = {init.x, init.y};
}

} // namespace gadgets
