#pragma once

#include <string>
#include <vector>

namespace engine {

/// Files of one directory replaced together. After any failure or kill, and the recovery of the
/// next start, either every file holds its new contents or every file holds what it held before.
///
/// A commit writes each new content to a temporary file and fsyncs it, then the journal that names
/// those files, ending in a commit record, durably (fsync, rename into place, directory fsync);
/// then it renames each file into place, fsyncs the directory and removes the journal. The journal
/// is the commit point: recovery finishes a complete one and drops one without a whole commit record.
class FileCommit {
public:
    /// The journal's name in the directory.
    static constexpr const char* kJournalName = "commit.journal";

    /// A commit into the directory (absolute, ending in a separator).
    explicit FileCommit(std::string directory);

    /// Adds (or replaces) a file by its bare name in the directory.
    void write(const std::string& name, std::string contents);
    bool empty() const { return m_files.empty(); }
    const std::string& directory() const { return m_directory; }
    /// The new contents of a file of this commit, or null.
    const std::string* contentsOf(const std::string& name) const;
    /// Takes in a later commit of the same directory: its files replace these of the same name.
    void fold(FileCommit later);

    /// Puts every file in place now, after every commit handed to the writer before (and with
    /// any of them that failed), and hands its files over; false as put() says.
    bool commit();
    /// Hands the files to the writer and returns at once; they go in place after every commit
    /// handed over before (CommitWriter).
    void commitInBackground();

    /// At start, before stale temporary files go: finishes the journal left in the directory when
    /// it is complete, drops it when not. False when a journal is there but could not be read (its
    /// temporary files must then stay).
    static bool recover(const std::string& directory);

private:
    friend class CommitWriter;
    /// Puts every file in place; false (a logged line) when the journal could not be put in place,
    /// in which case nothing changed, or when the journal's directory entry could not be made
    /// durable or a file could not be put in place, in which case the journal stays and the next
    /// start, or the next commit, finishes it. Only the writer calls it: one commit at a time.
    bool put() const;

    struct File {
        std::string name;
        std::string contents;
    };
    std::string m_directory;
    std::vector<File> m_files;
};

} // namespace engine
