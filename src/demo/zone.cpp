/*
 * Counts and logs each collider that enters or leaves, then reports both totals under keys built
 * from label, so zones sharing a label produce the same keys.
 */
#include "demo/zone.h"

#include "core/log.h"
#include "engine/entity.h"
#include "engine/physics/collider.h"

namespace demo {

void Zone::onTriggerEnter(engine::Collider& other) {
    ++enters_;
    core::log::info(label + ": " + other.entity().name() + " entered");
}

void Zone::onTriggerExit(engine::Collider& other) {
    ++exits_;
    core::log::info(label + ": " + other.entity().name() + " left");
}

void Zone::summary(engine::SummaryFields& out) const {
    out.emplace_back(label + "_enters", std::to_string(enters_));
    out.emplace_back(label + "_exits", std::to_string(exits_));
}

} // namespace demo
