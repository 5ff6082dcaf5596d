#include "platform/transacted_preferences.h"

#include <utility>

namespace eng {

TransactedPreferenceStore::TransactedPreferenceStore(std::string where,
                                                     const std::optional<std::string>& stored,
                                                     bool read, const std::string& entryError)
    : where_(std::move(where)), readable_(read) {
    if (!read) {
        trouble_.Tell("read", "Preferences: cannot read " + where_ +
                                  "; it is kept as it is, values are kept in memory and it is "
                                  "read again at the next write");
        return;
    }
    StoreDocument document;
    if (!entryError.empty())
        TellDamaged(entryError);
    else if (stored && Read(*stored, document))
        values_ = std::move(document.values);
}

void TransactedPreferenceStore::TellDamaged(const std::string& why) {
    trouble_.Tell("damaged", "Preferences: damaged store in " + where_ + " (" + why +
                                 "); it is set aside under a name of its own and play goes on "
                                 "without its values");
}

bool TransactedPreferenceStore::Read(const std::string& text, StoreDocument& document) {
    std::string error;
    if (FilePreferenceStore::ParseDocument(text, document, error)) return true;
    TellDamaged(error);
    return false;
}

std::optional<PrefValue> TransactedPreferenceStore::Get(const std::string& key) const {
    return Lookup(values_, key);
}

bool TransactedPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return SetMany({{key, value}});
}

bool TransactedPreferenceStore::SetMany(const PrefEntries& entries) {
    if (!Storable(entries)) return false;
    for (const auto& [key, value] : entries) {
        values_[key] = value;
        unsaved_[key] = value;
    }
    const bool durable = readable_ && !failing_;
    Write();
    return durable;
}

RecordResult TransactedPreferenceStore::OfferRecord(const RecordOffer& offer) {
    RecordResult result;
    if (!Storable({{offer.timeKey, 0}, {offer.countKey, 0}})) return result;
    // What is known now can only be worse than what the database holds (its times only get
    // better), so an offer that does not beat it cannot beat the stored one.
    if (!MergeRecord(values_, offer, &result.count)) return result;
    held_.Add(offer);
    result.outcome = readable_ && !failing_ ? RecordOutcome::Stored : RecordOutcome::Held;
    Write();
    return result;
}

void TransactedPreferenceStore::Write() {
    if (busy_) {
        again_ = true;
        return;
    }
    busy_ = true;
    RequestTransaction();
}

StorePut TransactedPreferenceStore::Merge(const std::optional<std::string>& stored,
                                          const std::string& entryError) {
    StorePut put;
    StoreDocument document;
    if (!entryError.empty()) {
        TellDamaged(entryError);
        put.setAside = true;
    } else if (stored) {
        put.setAside = !Read(*stored, document);
    }
    // A store that is gone (storage cleared) or set aside gets this session's values again.
    if (!stored || put.setAside) {
        document = StoreDocument{};
        document.values = values_;
    }
    PrefMap merged = std::move(document.values);
    MergeWrites(merged, unsaved_, held_);
    values_ = std::move(merged);
    readable_ = true;
    if (document.version > FilePreferenceStore::kVersion) {
        trouble_.Tell("newer", "Preferences: " + where_ + " was written by a newer version (" +
                                   std::to_string(document.version) +
                                   "); it is read but not rewritten, and this session's values "
                                   "are kept in memory");
        return put;
    }
    if (!pending() && stored && !put.setAside) return put;
    document.values = values_;
    put.write = true;
    put.text = FilePreferenceStore::Serialize(document);
    sending_ = std::move(unsaved_);
    sendingHeld_ = std::move(held_);
    unsaved_.clear();
    held_.Clear();
    return put;
}

void TransactedPreferenceStore::Finished(bool committed, const std::string& error) {
    if (committed) {
        failing_ = false;
    } else {
        // Back to pending, under anything written since.
        for (auto& [key, value] : sending_) unsaved_.try_emplace(key, std::move(value));
        HeldRecords held = std::move(sendingHeld_);
        held.AddAll(held_);
        held_ = std::move(held);
        failing_ = true;
        trouble_.Tell("write", "Preferences: cannot store in " + where_ + " (" + error +
                                   "); it is kept as it is, values are kept in memory and "
                                   "stored at the next write");
    }
    sending_.clear();
    sendingHeld_.Clear();
    busy_ = false;
    const bool more = std::exchange(again_, false);
    if (more && pending()) Write();
}

}  // namespace eng
