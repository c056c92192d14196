#pragma once
// START: the boot scene's controller. It readies the services, checks for an update (with a 9.5 s
// fallback), writes the save files on the first run, applies the saved audio levels and frame rate,
// signs the player in, pulls the cloud copy of the player record, and opens the first scene.

#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/object.h"
#include "platform/in_app_update.h"
#include "platform/rewarded_video.h"
#include "platform/status.h"
#include "state/game_context.h"

#include <memory>
#include <optional>
#include <string>

namespace lc {

class SaveCloudy;

class START : public engine::Behaviour, public platform::AdListener {
public:
    explicit START(GameContext context = {});
    ~START() override;

    // Template settings.
    AudioLevels* mixer = nullptr; // the game's audio mixer ("Musics", "Sounds")
    engine::TemplateRef load;     // the loading screen
    engine::TemplateRef barre;    // the download bar, carrying Download
    std::string gameId;           // the advertising service's game identifier
    bool testMode = false;        // the advertising service's test mode

    // State.
    bool done = false;    // the main step has run
    bool toupdate = true; // the main step may run; false while an update downloads
    platform::InAppUpdate* appUpdateManager = nullptr;
    std::optional<platform::UpdateInfo> appUpdateInfoResult;
    std::optional<platform::UpdateOptions> appUpdateOptions;

    void start() override;

    // The timed sequences.
    engine::Sequence CheckForUpdate();
    engine::Sequence Secu();
    engine::Sequence StartFlexibleUpdate();
    engine::Sequence CompleteFlexibleUpdate();

    // The main step: runs once, and not while an update downloads.
    void realStart();
    // The last step: skins, adverts, the first scene. Called by the main step, the sign-in answer and
    // the first cloud load.
    void Begin();

    // The advertising service's initialisation outcome.
    void onInitializationComplete() override;
    void onInitializationFailed(platform::AdError error, const std::string& message) override;

private:
    void signedInAnswer(platform::Status status);

    GameContext context_;
    std::shared_ptr<SaveCloudy> cloud_; // the first cloud load's object
};

} // namespace lc
