#include "menus/shop.h"

#include "climb/hud.h"
#include "climb/playermanager.h"
#include "core/log.h"
#include "engine/entity.h"
#include "menus/item.h"
#include "menus/skinning.h"
#include "state/savesystem.h"

#include <array>

namespace lc {

namespace {

using Flag = bool climb::Playermanager::*;

// The keeper flag a purchase of each slot sets; slot 0 is the default skin and sets nothing. Ball
// slot 3 is `rb` and slot 4 `eightball`, not in the record's field order.
constexpr std::array<Flag, Shop::kBallSlots> kBallFlags = {nullptr,
                                                           &climb::Playermanager::tennis,
                                                           &climb::Playermanager::basketball,
                                                           &climb::Playermanager::rb,
                                                           &climb::Playermanager::eightball,
                                                           &climb::Playermanager::ballrainbow};
constexpr std::array<Flag, Shop::kFlipSlots> kFlipFlags = {nullptr,
                                                           &climb::Playermanager::fliptris,
                                                           &climb::Playermanager::flipruby,
                                                           &climb::Playermanager::fliprainbow,
                                                           &climb::Playermanager::flipgradbluered,
                                                           &climb::Playermanager::flipchromis,
                                                           &climb::Playermanager::flipmile};

bool inTable(std::int32_t id, bool type) {
    return id >= 0 && id < (type ? Shop::kFlipSlots : Shop::kBallSlots);
}

item* itemAt(const std::vector<engine::Ref<item>>& list, std::int32_t id) {
    if (id < 0 || id >= static_cast<std::int32_t>(list.size())) return nullptr;
    return list[static_cast<size_t>(id)].get();
}

} // namespace

bool Shop::owned(const Dataplayer& d, std::int32_t id, bool type) {
    if (!type) {
        switch (id) {
        case 1:
            return d.tennis;
        case 2:
            return d.basketball;
        case 3:
            return d.rb;
        case 4:
            return d.eightball;
        case 5:
            return d.ballrainbow;
        default:
            return false;
        }
    }
    switch (id) {
    case 1:
        return d.fliptris;
    case 2:
        return d.RubyCaverncomplete; // earned in the Ruby Cavern, whatever `flipruby` says
    case 3:
        return d.fliprainbow;
    case 4:
        return d.flipgradbluered;
    case 5:
        return d.flipchromis;
    case 6:
        return d.record >= 1000 || d.recordsurvival >= 1000; // earned by a best height of 1000
    default:
        return false;
    }
}

void Shop::start() {
    Saver = entity().getComponent<climb::Playermanager>();
    canvas = entity().getComponent<engine::ControlGroup>();
    const auto record = Savesystem::LoadDataplayer();
    if (!record) return;
    for (std::int32_t id = 1; id < kBallSlots; ++id)
        if (owned(*record, id, false))
            if (item* it = itemAt(balls, id)) it->set();
    for (std::int32_t id = 1; id < kFlipSlots; ++id)
        if (owned(*record, id, true))
            if (item* it = itemAt(flips, id)) it->set();
}

void Shop::frame(float dt) {
    if (noticeLeft_ <= 0) return;
    noticeLeft_ -= dt;
    if (noticeLeft_ <= 0 && notice) notice->text.clear();
}

std::string Shop::notEnough(std::int32_t missing) {
    return "You need " + std::to_string(missing) + (missing == 1 ? " more coin." : " more coins.");
}

void Shop::freshKeeper(const Dataplayer& record) {
    Saver->dat = record;
    Saver->load();
}

void Shop::Buy(std::int32_t payment, std::int32_t id, bool type) {
    if (!inTable(id, type)) {
        core::log::warning("Shop: no " + std::string(type ? "flipper" : "ball") + " slot " +
                           std::to_string(id) + "; nothing bought");
        return;
    }
    if (!Saver) {
        core::log::error("Shop: no keeper on the shop; nothing bought");
        return;
    }
    const auto record = Savesystem::LoadDataplayer();
    if (!record) return;
    if (record->coins < payment) {
        // Refused, with a word: a tap that does nothing reads as a broken button.
        if (notice) {
            notice->text = notEnough(payment - record->coins);
            noticeLeft_ = kNoticeSeconds;
        }
        return;
    }
    freshKeeper(*record);
    transac(id, type);
    Saver->c = -payment;
    Saver->Save();
    Saver->c = 0;
    if (cheer) cheer->Celebrate();
    if (count) count->Refreshglob(0);
    if (counttwo) counttwo->Refreshglob(0);
    if (type) {
        if (item* it = itemAt(flips, id)) it->set();
        if (displayflip) displayflip->refresh();
    } else {
        if (item* it = itemAt(balls, id)) it->set();
        if (displayball) displayball->refresh();
    }
}

void Shop::transac(std::int32_t id, bool type) {
    if (!Saver) return;
    if (!inTable(id, type)) {
        core::log::warning("Shop: no " + std::string(type ? "flipper" : "ball") + " slot " +
                           std::to_string(id) + "; no skin flag set");
        return;
    }
    const Flag flag = type ? kFlipFlags[static_cast<size_t>(id)] : kBallFlags[static_cast<size_t>(id)];
    if (flag) (*Saver).*flag = true;
}

void Shop::Equipball(const std::string& name) {
    if (!Saver) return;
    if (const auto record = Savesystem::LoadDataplayer()) freshKeeper(*record);
    Saver->skinball = name;
    Saver->Save();
    Savesystem::ballskin();
    if (displayball) displayball->refresh();
}

void Shop::Equipflip(const std::string& name) {
    if (!Saver) return;
    if (const auto record = Savesystem::LoadDataplayer()) freshKeeper(*record);
    Saver->skinflip = name;
    Saver->Save();
    Savesystem::flipskin();
    if (displayflip) displayflip->refresh();
    engine::invokeAll(uiflip);
}

void Shop::Showrevert(bool show) {
    if (windowball) windowball->setActive(!show);
    if (windowflip) windowflip->setActive(show);
}

void Shop::show(bool showing) {
    if (canvas) canvas->setShown(showing);
}

} // namespace lc
