#include "menus/settings.h"

#include "boot/audio_levels.h"
#include "core/log.h"
#include "engine/audio/mixer.h"
#include "engine/engine.h"
#include "engine/entity.h"
#include "gadgets/ballheat.h"
#include "platform/device_services.h"
#include "platform/services.h"
#include "state/savesystem.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace lc {

namespace {

// A float as the log shows it: "-8", "-6.0206".
std::string shown(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

} // namespace

settings::settings(GameContext context) : mixer(context.mixer), context_(context) {}

void settings::start() {
    if (ingame) load();
}

float settings::decibels(float level) {
    // The slider's bottom is silence, not minus infinity: the record keeps a number the mixer knows.
    if (!(level > 0.0f)) return engine::AudioMixer::kSilentDb;
    return std::max(20.0f * std::log10(level), engine::AudioMixer::kSilentDb);
}

void settings::load() {
    const auto stored = Savesystem::LoadDatasettings();
    if (!stored) core::log::warning("settings: no settings record; showing the first-run settings");
    const Datasettings record = stored.value_or(Datasettings{});
    const float m = std::pow(10.0f, record.musicvolume / 20.0f);
    const float s = std::pow(10.0f, record.soundvolume / 20.0f);
    music = record.musicvolume;
    sound = record.soundvolume;
    frame = record.frame;
    automode = record.automode;
    light = std::clamp(record.light, 0.0f, 1.0f);
    comforts_ = engine().services().find<Comforts>();
    if (!comforts_) ownComforts_ = Comforts::load(Savesystem::directory());
    if (!ingame) return;
    canvas = entity().getComponent<engine::ControlGroup>();
    // The controls report their new values; the level and mode operations ignore them until ready.
    if (M) M->setValue(m);
    if (S) S->setValue(s);
    if (L) L->setValue(light);
    if (Autotoggle) Autotoggle->setIsOn(automode);
    if (F) F->setValue(frame);
    if (Taptoggle) Taptoggle->setIsOn(comforts().tapToggle);
    if (Calmtoggle) Calmtoggle->setIsOn(comforts().reducedMotion);
    if (Shapetoggle) Shapetoggle->setIsOn(comforts().rubyShapes);
    if (Buzztoggle) Buzztoggle->setIsOn(comforts().vibration);
    muteSound(s <= kMuted);
    muteMusic(m <= kMuted);
    ready = true;
}

void settings::Getting(bool menu) {
    if (!menu) return;
    const auto stored = Savesystem::LoadDatasettings();
    core::log::info(stored ? shown(stored->soundvolume) : std::string("no settings record"));
    if (canvas) canvas->show();
}

void settings::Goback(bool menu) {
    if (!menu) return;
    if (canvas) canvas->hide();
}

void settings::Sound(float volume) {
    if (!ready) return;
    sound = decibels(volume);
    if (mixer) mixer->SetFloat("Sounds", sound);
    muteSound((S ? S->value() : volume) <= kMuted);
    save();
}

void settings::Music(float volume) {
    if (!ready) return;
    music = decibels(volume);
    if (mixer) mixer->SetFloat("Musics", music);
    muteMusic((M ? M->value() : volume) <= kMuted);
    save();
}

void settings::Light(float volume) {
    if (!ready) return;
    // The light slider sets the picture's brightness (kept in the record's light), not the music.
    light = std::clamp(volume, 0.0f, 1.0f);
    engine().setBrightness(pictureBrightness(light));
    save();
}

void settings::muteSound(bool mute) {
    if (ison) ison->sprite = mute ? mutesson : sson;
}

void settings::muteMusic(bool mute) {
    if (imusique) imusique->sprite = mute ? mutesmusique : smusique;
}

void settings::Automode(bool on) {
    if (!ready) return;
    automode = on;
    save();
    // A running climb changes mode at once; in the hub the next run reads the record.
    if (heatauto) heatauto->automode = automode;
}

void settings::Frame(std::int32_t fr) {
    if (fr >= 0 && fr <= 2) {
        frame = fr;
        platform::DeviceServices* device = context_.services ? context_.services->device.get() : nullptr;
        if (device)
            device->setTargetFrameRate(fr == 0 ? 30 : fr == 1 ? 60 : platform::kPlatformDefaultFrameRate);
        else
            core::log::warning("settings: no device services; the frame rate is only saved");
    }
    save();
}

void settings::Language(std::int32_t lang) {
    Frame(lang);
}

void settings::Taphold(bool on) {
    setComfort(&Comforts::tapToggle, on);
}

void settings::Reducedmotion(bool on) {
    setComfort(&Comforts::reducedMotion, on);
}

void settings::Rubyshapes(bool on) {
    setComfort(&Comforts::rubyShapes, on);
}

void settings::Vibration(bool on) {
    setComfort(&Comforts::vibration, on);
}

void settings::setComfort(bool Comforts::*which, bool on) {
    if (!ready) return;
    Comforts& c = comforts_ ? *comforts_ : ownComforts_;
    c.*which = on;
    // The hold, the camera and the rubies read the shared comforts each time; the particles are
    // the engine's.
    engine().setParticleDensity(c.particleDensity());
    c.save(Savesystem::directory());
}

void settings::save() const {
    Savesystem::SaveDatasettings(toDatasettings(*this));
}

Datasettings toDatasettings(const settings& options) {
    Datasettings d;
    d.soundvolume = options.sound;
    d.musicvolume = options.music;
    d.light = options.light;
    d.frame = options.frame;
    d.automode = options.automode;
    core::log::info(d.automode ? "True" : "False");
    return d;
}

} // namespace lc
