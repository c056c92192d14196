#pragma once
// Playermanager: the run keeper. It copies the stored player record when the scene starts, holds the
// run's height and coins, folds them into the record on Save and posts the records on Score.

#include "engine/behaviour.h"
#include "engine/summary.h"
#include "state/dataplayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace lc {
class SaveCloudy;
}

namespace climb {

class Lava;
class Manager;

class Playermanager : public engine::Behaviour, public engine::SummarySource {
public:
    std::int32_t coins = 0;    // the stored coin total as last loaded or saved
    std::int32_t c = 0;        // coins gained in this scene that a save must still add
    std::int32_t meter = 0;    // best normal height (saved as `record`)
    std::int32_t survival = 0; // best survival height (saved as `recordsurvival`)
    float tempmeter = 0.0f;    // height offset of the run: the sum of the world shifts
    float metering = 0.0f;     // the ball's height in run coordinates, kept by the ball
    std::array<std::optional<std::string>, 6> rubis{}; // ruby slots: colour name or nothing
    bool RubyCaverncomplete = false;
    bool newed2 = false;
    bool tutorial = true; // saved as `tutocomplete`, never loaded
    std::string skinball = "ballnormal";
    std::string skinflip = "flipnormal";
    bool normal = true;
    bool tennis = false;
    bool basketball = false;
    bool eightball = false;
    bool ballrainbow = false;
    bool rb = false;
    bool flipnormal = true;
    bool flipruby = false;
    bool fliptris = false;
    bool fliprainbow = false;
    bool flipgradbluered = false;
    bool flipchromis = false;
    bool flipmile = false;
    bool Volcano = false;              // records may be raised in this scene
    bool survivalmode = false;         // this scene is the survival mode
    engine::Ref<Lava> lava;            // stopped at every save; none in scenes without lava
    std::optional<lc::Dataplayer> dat; // the stored record as last read

    void start() override;

    // Copies the record `dat` into the fields.
    void load();
    // Folds the run into the stored record and writes it (locally, and to the cloud when signed in).
    void Save();
    // Posts the stored records and the coin achievement when signed in.
    void Score();

    // Stage entries of this run, counted by the stage chain for the summary line.
    int stageEntries() const { return stageEntries_; }
    void countStageEntry() { ++stageEntries_; }
    // Set by the ball so the summary can tell whether the run is still going.
    void setBallAlive(bool alive) { ballAlive_ = alive; }

    void summary(engine::SummaryFields& out) const override;

    // The keeper's own cloud-save object, made at its first save while signed in.
    std::shared_ptr<lc::SaveCloudy> g;

private:
    int stageEntries_ = 0;
    bool ballAlive_ = true;
};

// The player record as this keeper would write it.
lc::Dataplayer toDataplayer(const Playermanager& p);

} // namespace climb
