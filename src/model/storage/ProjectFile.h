#pragma once

#include "base/Sqlite.h"
#include "model/storage/ProjectRows.h"

#include <set>

namespace TimelineModel {

/// The SQLite file of one project, read and written row by row. It knows nothing of the objects behind the rows.
/// Its owner serialises the calls.
///
/// The file keeps SQLite's rollback journal, so that between steps a project is one file that can be moved or copied.
class ProjectFile {
public:
    /// Creates a missing file and upgrades an old one. False for a file that is not a project.
    bool Open(const std::string& path);
    /// Opens a project as it stands, for reading only: nothing is made, upgraded or written. False for a file that is
    /// not a project of this version.
    bool OpenToRead(const std::string& path);
    /// SQLite's reason when the file did not close cleanly.
    std::optional<std::string> Close() { return _database.Close(); }
    /// Why the last call failed.
    std::string GetError() const { return _database.ErrorMessage(); }
    /// How many rows the last write changed, or found to change.
    int ChangedRows() const { return _database.ChangedRows(); }
    /// Whether the last call failed because another program held the file.
    bool FoundFileInUse() const { return _database.FoundFileInUse(); }
    /// The statements from here to `EndEdit` wait for another program that holds the file at most two seconds
    /// together.
    void BeginEdit() { _database.BeginEdit(); }
    void EndEdit() { _database.EndEdit(); }

    bool Begin() { return _database.Execute("BEGIN"); }
    bool Commit() { return _database.Execute("COMMIT"); }
    void Rollback() { _database.Execute("ROLLBACK"); }

    std::optional<HeaderRow> ReadHeader();
    /// Empty when any of the file is damaged.
    std::optional<ProjectContents> ReadContents();
    std::optional<ClipUpdate> ReadClip(int clipID);
    std::optional<MediaRow> ReadMedia(int mediaID);

    /// These keep a row's id when it has one, and answer the id; `kNotStored` on failure. A clip is given no id that
    /// a deleted clip of the file had: until the file of an older build is made to keep that, each new clip tries it
    /// again, and takes no id while it fails.
    int Insert(const TrackRow& row);
    int Insert(const ClipRow& row);
    int Insert(const MediaRow& row);

    bool Update(const HeaderRow& row);
    bool Update(const TrackRow& row);
    bool Update(const ClipUpdate& row);
    bool Update(const MediaRow& row);
    /// Points the media at the render folder of the project's new name.
    bool RenameRenderFolder(const std::string& oldName, const std::string& newName);

    /// Gives a clip a new start, in ticks, and changes nothing else of it.
    bool MoveClip(int clipID, int64_t startTime);

    bool DeleteTrack(int trackID);
    bool DeleteClip(int clipID);
    bool DeleteMedia(int mediaID);
    bool DeleteMediaOfClip(int clipID);

    /// The movies that the rows of media name, in full form.
    std::set<std::string> RenderedMovies();

private:
    int InsertedID(bool inserted) const;
    bool GivesLastingClipIDs();

    Base::Sqlite::Database _database;
    /// The highest id that a clip of the file has had while the project is open, deleted or not.
    int64_t _highestClipID = 0;
};

} // namespace TimelineModel
