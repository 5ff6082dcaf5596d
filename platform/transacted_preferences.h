#pragma once
// A store whose durable copy is one text in the file store's format, kept by a database that
// runs transactions on its own time (the browser's IndexedDB). Reads and writes are answered at
// once from the values in memory; each write asks for a transaction, inside which Merge reads
// the text as the database holds it now and gives the text to put in its place: settings last
// writer wins, records by the record rule. So a better record another game wrote in between
// is never written over, and no key another game set is dropped. Writes stay pending until a
// transaction that carries them commits; one that fails keeps them for the next write.
#include <optional>
#include <string>

#include "platform/preferences.h"

namespace eng {

// What a transaction puts in the database.
struct StorePut {
    bool write = false;     // false: the database is left as it is
    bool setAside = false;  // the stored text is damaged: keep it under a name of its own first
    std::string text;       // the new content, when writing
};

class TransactedPreferenceStore : public PreferenceStore {
public:
    // WHERE names the store in log lines. STORED: the database's text at start (nullopt:
    // none); READ false: it could not be read (values are then this session's until a
    // transaction has read it). ENTRY_ERROR, when not empty, says why the stored entry is not
    // a text at all (it is damaged).
    TransactedPreferenceStore(std::string where, const std::optional<std::string>& stored,
                              bool read, const std::string& entryError = {});

    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    RecordResult OfferRecord(const RecordOffer& offer) override;
    std::map<std::string, PrefValue> All() const override { return values_; }
    [[nodiscard]] bool Readable() const override { return readable_; }

    // Inside the transaction: STORED is the text the database holds now (nullopt: none; a
    // cleared database gets this session's values again). ENTRY_ERROR, when not empty, says
    // why the stored entry is not a text at all (it is damaged).
    StorePut Merge(const std::optional<std::string>& stored, const std::string& entryError = {});
    // The transaction has ended: committed, or not with ERROR saying why.
    void Finished(bool committed, const std::string& error = {});
    // True while a transaction is asked for or running.
    [[nodiscard]] bool busy() const { return busy_; }
    // True while writes wait for a transaction that commits.
    [[nodiscard]] bool pending() const { return !unsaved_.empty() || !held_.empty(); }

protected:
    // Asks for one transaction: the database calls Merge inside it, then Finished (never
    // before this returns).
    virtual void RequestTransaction() = 0;

private:
    // Asks for a transaction for what is pending (one at a time; one more after a busy one).
    void Write();

    // The values of TEXT, false with a log line when it is damaged.
    bool Read(const std::string& text, StoreDocument& document);
    void TellDamaged(const std::string& why);

    std::string where_;
    PrefMap values_;
    PrefMap unsaved_, sending_;  // settings not yet committed / in the running transaction
    HeldRecords held_, sendingHeld_;
    bool readable_ = false;
    bool failing_ = false;  // the last transaction failed
    bool busy_ = false, again_ = false;
    TroubleLog trouble_;
};

}  // namespace eng
