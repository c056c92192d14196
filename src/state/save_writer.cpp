#include "state/save_writer.h"

#include "core/log.h"

namespace lc {

void reportSave(const std::string& path, const SaveOutcome& outcome) {
    if (!outcome.warning.empty()) core::log::warning("Saving " + path + ": " + outcome.warning);
    if (!outcome.saved) core::log::error("Could not save " + path + ": " + outcome.error);
}

SaveWriter::SaveWriter() : thread_([this] { work(); }) {}

SaveWriter::~SaveWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SaveWriter::write(const std::string& path, std::vector<std::uint8_t> bytes, StreamCheck isGood) {
    // Bytes that would not read back are refused here and now, never handed to a reader as pending.
    if (!isGood(bytes)) {
        reportSave(path, saveWithBackup(path, bytes, isGood));
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queued_[path] = Job{std::move(bytes), isGood};
    }
    wake_.notify_all();
}

std::optional<std::vector<std::uint8_t>> SaveWriter::pending(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    if (auto it = queued_.find(path); it != queued_.end()) return it->second.bytes;
    if (writing_ && writing_->first == path) return writing_->second;
    return std::nullopt;
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queued_.empty() && !writing_; });
}

void SaveWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (queued_.empty()) return; // stopping, with nothing left to write
        auto next = queued_.begin();
        const std::string path = next->first;
        Job job = std::move(next->second);
        queued_.erase(next);
        writing_.emplace(path, job.bytes);
        lock.unlock();
        reportSave(path, saveWithBackup(path, job.bytes, job.isGood));
        lock.lock();
        writing_.reset();
        idle_.notify_all();
    }
}

} // namespace lc
