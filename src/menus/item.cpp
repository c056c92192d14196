#include "menus/item.h"

#include "engine/entity.h"
#include "menus/shop.h"

namespace lc {

void item::start() {
    if (buy) {
        set(); // an item owned from its template (slot 0) shows the owned look too
        return;
    }
    if (buyable && buttext) buttext->text = std::to_string(price);
}

void item::set() {
    buy = true;
    if (custom) custom->setActive(true);
    if (buying) buying->setActive(false);
}

void item::change() {
    if (!shop) return;
    if (buy) {
        if (type)
            shop->Equipflip(name);
        else
            shop->Equipball(name);
    } else if (buyable) {
        shop->Buy(price, id, type);
    }
}

} // namespace lc
