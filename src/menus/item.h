#pragma once
// item: one skin in a shop list. Owned, it equips its skin; for sale, it buys it; locked (not owned,
// not for sale), it does nothing until the record earns it.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/ui/controls.h"

#include <cstdint>
#include <string>

namespace lc {

class Shop;

class item : public engine::Behaviour {
public:
    engine::Ref<engine::Text> buttext;  // shows the price
    engine::Ref<engine::Entity> custom; // shown once the skin is owned
    engine::Ref<engine::Entity> buying; // shown while it is not
    std::int32_t price = 0;             // in coins
    bool buy = false;                   // owned; the shop sets it for every slot but 0
    bool type = false;                  // false: ball skin; true: flipper skin
    engine::Ref<Shop> shop;
    std::string name = "normal"; // the skin's picture name under Skins/Ball/ or Skins/Flip/
    std::int32_t id = 0;         // the slot, the item's index in its shop list
    bool buyable = true;         // can be bought with coins

    void start() override;

    // Marks the skin owned.
    void set();
    // The item's control: equip when owned, else buy when for sale.
    void change();
};

} // namespace lc
