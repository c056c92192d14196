#pragma once
// randomost: at start plays one of three climbing loops at random; one start in four, for a player
// whose record is above 300, it turns the backdrop to space with the fourth loop instead and
// reports the space achievement.

#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/summary.h"

#include <vector>

namespace gadgets {

class randomost : public engine::Behaviour, public engine::SummarySource {
public:
    static constexpr int kSpaceRecord = 300; // the record must be above this for space

    std::vector<engine::ClipHandle> allclip;                // three climbing loops, then space
    std::vector<engine::Ref<engine::SpriteRenderer>> backs; // the backdrop the space look replaces
    engine::SpriteHandle space;                             // the space backdrop

    void start() override;

    engine::ClipHandle playing() const { return otherClip; }
    bool spaced() const { return spaced_; }
    // backdrop=space or backdrop=volcano on a headless run's summary line.
    void summary(engine::SummaryFields& out) const override;

private:
    engine::ClipHandle otherClip; // the clip chosen to play
    bool spaced_ = false;
    void play(std::size_t index);
};

} // namespace gadgets
