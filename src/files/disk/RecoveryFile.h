#pragma once

#include "CopyStore.h"

#include <QDateTime>
#include <QFile>
#include <QLockFile>
#include <QSet>
#include <QString>

#include <memory>
#include <string>

namespace zelvik {

// The recovery copy on the disk. Each running program holds a slot of the folder, a copy file and its
// lock, so no two programs write the same copy and none offers another's live log. A copy found in the
// slot a program takes was left by a run that did not end normally.
class RecoveryFile : public CopyStore {
public:
    // The folder of the user's data, where the copies are kept.
    static QString defaultFolder();

    // Takes a free slot of the folder, one with a copy left behind first; a folder that cannot be used leaves
    // the program without one, and every write fails until it can be taken.
    explicit RecoveryFile(QString folder);
    ~RecoveryFile() override;

    // The copy of this program's slot; empty while it has none.
    QString path() const { return m_path; }
    // Whether a run that did not end left its copy in this slot.
    bool leftBehind() const { return m_leftBehind; }
    // The bytes of the copy as it lies on the disk.
    std::string readBytes() const;
    QDateTime lastWritten() const;
    // Whether a folder stands where the copy would be.
    bool holdsFolder() const;
    // The copy left behind held nothing at all: it goes without a word.
    void discard();
    // The copy left behind was restored into the log: it is moved aside as after No, and removed once the
    // restored log is saved or the run ends normally, or never when forGood (it holds lines that were not
    // restored). Returns where it is kept.
    QString keepRestoredAside(bool forGood);
    // Moves the copy aside under a name with the date and time of its last write, where no slot looks
    // for it; returns the new path.
    QString setAside();

    void replace(const std::function<void(QIODevice&)>& write) override;
    void append(const std::string& bytes) override;
    void remove() override;
    // The operator saved the log: a restored copy kept aside has done its work.
    void logSaved() override;
    // Removes the copy and lets the slot go; the folder goes too when nothing else is left in it.
    void end() override;

private:
    enum class SlotChoice { WithCopyFirst, EmptyFirst };
    bool takeSlot(SlotChoice choice);
    void requireSlot();
    bool holdsItsLock() const;
    void forgetRestored();
    void keepLeftBehind();

    QString m_folder;
    int m_slot = 0;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QString m_failure;
    QFile m_append;
    bool m_leftBehind = false;
    // The copy this run restored, kept aside until the log is saved; empty when there is none to remove.
    QString m_restored;
    // Slots whose copy could not be moved aside: it stays there for a later run, and this one writes
    // none over it.
    QSet<int> m_givenUp;
};

} // namespace zelvik
