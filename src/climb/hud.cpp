#include "climb/hud.h"

#include "climb/ball.h"
#include "climb/playermanager.h"
#include "core/numeric.h"
#include "engine/entity.h"
#include "state/savesystem.h"

#include <cmath>
#include <sstream>

namespace climb {

namespace {

void setText(engine::Entity& e, const std::string& s) {
    if (auto* t = e.getComponent<engine::Text>()) t->text = s;
}

std::string numberText(float v) {
    if (v == std::floor(v) && std::fabs(v) < 2e9f) return std::to_string(static_cast<long long>(v));
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

void Counter::start() {
    if (global) Refreshglob(0);
}

void Counter::Refresh(std::int32_t coin) {
    numbercoin += static_cast<float>(coin);
    setText(entity(), numberText(numbercoin));
}

void Counter::Refreshglob(std::int32_t /*coin*/) {
    const auto stored = lc::Savesystem::LoadDataplayer();
    setText(entity(), std::to_string(stored ? stored->coins : 0));
}

void counterrecord::start() {
    if (global) Refreshglob();
}

void counterrecord::frame(float /*dt*/) {
    if (global || !Ball || !Ball->Saver) return;
    const int shown = core::roundHalfEven(Ball->Saver->metering);
    if (shown == shown_) return; // the text changes only when the number does
    shown_ = shown;
    setText(entity(), std::to_string(shown));
}

void counterrecord::Refreshglob() {
    const auto stored = lc::Savesystem::LoadDataplayer();
    setText(entity(), std::to_string(stored ? stored->record : 0));
}

void scoresdisplay::Showsc(bool br, std::int32_t curscore, std::int32_t bescore) {
    if (current) current->text = std::to_string(curscore);
    if (best) best->text = std::to_string(bescore);
    if (Newrecord) Newrecord->setActive(br);
}

} // namespace climb
