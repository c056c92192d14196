#pragma once
// Newsdestroyer: closes the window it sits on (the news and credits windows); their close control
// calls destroy().

#include "engine/behaviour.h"

namespace lc {

class Newsdestroyer : public engine::Behaviour {
public:
    void destroy();
};

} // namespace lc
