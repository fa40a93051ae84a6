#include "model/storage/ProjectFile.h"

#include "base/Paths.h"
#include "model/storage/ProjectFolders.h"
#include "model/storage/ProjectSchema.h"
#include "model/timeline/Ticks.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TimelineModel {

using Base::Sqlite::Statement;

namespace {

/// Some sixty years. Whatever a file says, sums of its times must not overflow.
constexpr int64_t kLargestTime = int64_t{1} << 40;

int64_t ReadTime(const Statement& row, int column)
{
    return std::clamp(row.Integer(column), -kLargestTime, kLargestTime);
}

int ReadInt(const Statement& row, int column)
{
    return static_cast<int>(row.Integer(column));
}

float ReadFloat(const Statement& row, int column)
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(row.Real(column), -kLargest, kLargest));
}

std::string ReadURL(const Statement& row, int column)
{
    return PI_Paths_TokenToFull(row.Text(column));
}

TrackRow ToTrackRow(const Statement& row)
{
    return {.trackID = ReadInt(row, 0), .trackType = TrackType{ReadInt(row, 1)}, .trackIndex = ReadInt(row, 2)};
}

ClipRow ToClipRow(const Statement& row)
{
    return {.clipID = ReadInt(row, 0),
            .trackID = ReadInt(row, 1),
            .assetUrl = ReadURL(row, 2),
            .startTime = ReadTime(row, 3),
            .duration = ReadTime(row, 4),
            .imgxml = row.Text(7)};
}

MediaRow ToMediaRow(const Statement& row)
{
    return {.mediaID = ReadInt(row, 0),
            .clipID = ReadInt(row, 1),
            .mediaIndex = ReadInt(row, 2),
            .assetUrl = ReadURL(row, 3),
            .renderedUrl = ReadURL(row, 4),
            .streamBits = ReadInt(row, 5),
            .videoTrackID = row.Integer(6),
            .audioTrackID = row.Integer(7),
            .startTime = ReadTime(row, 8),
            .duration = ReadTime(row, 9),
            .fitMode = FitMode{ReadInt(row, 10)},
            .volume = row.Real(11),
            .placeholder = row.Integer(12) != 0,
            .transform = {ReadFloat(row, 13), ReadFloat(row, 14), ReadFloat(row, 15), ReadFloat(row, 16),
                          ReadFloat(row, 17), ReadFloat(row, 18)},
            .maxDuration = ReadTime(row, 19),
            .sourceRefID = row.Text(20),
            .fadeInDuration = ReadTime(row, 21),
            .fadeOutDuration = ReadTime(row, 22)};
}

template <typename Row>
bool ReadAll(Statement query, Row (*toRow)(const Statement&), std::vector<Row>& rows)
{
    while (query.Step())
        rows.push_back(toRow(query));
    return !query.Failed();
}

/// NULL lets SQLite choose the id.
std::optional<int> IDOrNull(int id)
{
    return id == kNotStored ? std::nullopt : std::optional(id);
}

std::span<const uint8_t> AsBlob(const std::string& text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

double SixDecimals(double value)
{
    constexpr double kScale = 1e6;
    return std::round(value * kScale) / kScale;
}

/// Binds the columns from "assetUrl" to the last.
Statement& BindMediaValues(Statement& statement, const MediaRow& row)
{
    statement.Bind(PI_Paths_FullToToken(row.assetUrl)).Bind(PI_Paths_FullToToken(row.renderedUrl));
    statement.Bind(row.streamBits).Bind(row.videoTrackID).Bind(row.audioTrackID);
    statement.Bind(row.startTime).Bind(row.duration);
    statement.Bind(row.fitMode).Bind(SixDecimals(row.volume)).Bind(row.placeholder);
    const auto& [a, b, c, d, tx, ty] = row.transform;
    for (const float value : {a, b, c, d, tx, ty})
        statement.Bind(SixDecimals(value));
    return statement.Bind(row.maxDuration).Bind(row.sourceRefID).Bind(row.fadeInDuration).Bind(row.fadeOutDuration);
}

} // namespace

bool ProjectFile::Open(const std::string& path)
{
    if (!_database.Open(path) || !PrepareSchema(_database))
        return false;
    // A file that cannot be written just now still opens, to be looked at.
    GivesLastingClipIDs();
    return true;
}

bool ProjectFile::OpenToRead(const std::string& path)
{
    return _database.OpenToRead(path) && IsCurrent(_database);
}

bool ProjectFile::GivesLastingClipIDs()
{
    if (!ReusesClipIDs(_database))
        return true;
    if (auto highest = _database.Query("SELECT max(clipid) FROM Clips;"); highest.Step())
        _highestClipID = std::max(_highestClipID, highest.Integer(0));
    return MakeClipIDsLasting(_database, _highestClipID);
}

std::set<std::string> ProjectFile::RenderedMovies()
{
    std::set<std::string> movies;
    Statement rows = _database.Query("SELECT renderedUrl FROM Media WHERE renderedUrl != '';");
    while (rows.Step())
        movies.insert(ReadURL(rows, 0));
    return movies;
}

std::optional<HeaderRow> ProjectFile::ReadHeader()
{
    Statement row =
        _database.Query("SELECT projectDate, icon, durationValue, durationScale, timecode, renderID FROM Timeline;");
    if (!row.Step())
        return std::nullopt;

    // Columns that an upgrade added are NULL, and a new file has a timescale of 0.
    HeaderRow header;
    header.projectDate = row.Text(0);
    const std::span<const uint8_t> icon = row.Blob(1);
    header.icon.assign(icon.begin(), icon.end());
    header.duration = {ReadTime(row, 2), row.Integer(3) > 0 ? row.Integer(3) : kTicksPerSecond};
    if (!row.IsNull(4))
        header.timecode = Timecode{ReadInt(row, 4)};
    if (!row.IsNull(5))
        header.renderID = ReadInt(row, 5);
    return header;
}

std::optional<ProjectContents> ProjectFile::ReadContents()
{
    // "clipid" has no index, so one query for each clip's media would take quadratic time.
    ProjectContents contents;
    if (IsIntact(_database)
        && ReadAll(_database.Query("SELECT * FROM Tracks ORDER BY trackIndex;"), ToTrackRow, contents.tracks)
        && ReadAll(_database.Query("SELECT * FROM Clips ORDER BY startTime;"), ToClipRow, contents.clips)
        && ReadAll(_database.Query("SELECT * FROM Media;"), ToMediaRow, contents.media)) {
        std::ranges::stable_sort(contents.media, {},
                                 [](const MediaRow& row) { return std::pair(row.clipID, row.mediaIndex); });
        return contents;
    }
    return std::nullopt;
}

std::optional<ClipUpdate> ProjectFile::ReadClip(int clipID)
{
    Statement row = _database.Query("SELECT startTime, duration, imgxml FROM Clips WHERE clipid=?;", clipID);
    if (!row.Step())
        return std::nullopt;
    return ClipUpdate{
        .clipID = clipID, .startTime = ReadTime(row, 0), .duration = ReadTime(row, 1), .imgxml = row.Text(2)};
}

std::optional<MediaRow> ProjectFile::ReadMedia(int mediaID)
{
    Statement row = _database.Query("SELECT * FROM Media WHERE mediaid=?;", mediaID);
    return row.Step() ? std::optional(ToMediaRow(row)) : std::nullopt;
}

int ProjectFile::InsertedID(bool inserted) const
{
    return inserted ? static_cast<int>(_database.LastInsertedRow()) : kNotStored;
}

int ProjectFile::Insert(const TrackRow& row)
{
    return InsertedID(_database.Execute("INSERT INTO Tracks VALUES (?, ?, ?);", IDOrNull(row.trackID), row.trackType,
                                        row.trackIndex));
}

int ProjectFile::Insert(const ClipRow& row)
{
    if (row.clipID == kNotStored && !GivesLastingClipIDs())
        return kNotStored;
    const int clipID = InsertedID(
        _database.Execute("INSERT INTO Clips VALUES (?, ?, ?, ?, ?, 0, '', ?);", IDOrNull(row.clipID), row.trackID,
                          PI_Paths_FullToToken(row.assetUrl), row.startTime, row.duration, AsBlob(row.imgxml)));
    _highestClipID = std::max<int64_t>(_highestClipID, clipID);
    return clipID;
}

int ProjectFile::Insert(const MediaRow& row)
{
    Statement insert = _database.Query(
        "INSERT INTO Media VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);",
        IDOrNull(row.mediaID), row.clipID, row.mediaIndex);
    return InsertedID(BindMediaValues(insert, row).Run());
}

bool ProjectFile::Update(const HeaderRow& row)
{
    const auto icon = row.icon.empty() ? std::nullopt : std::optional(std::span(row.icon));
    // Another opening of the file may have handed out render ids, and two clips must never get the same movie.
    return _database.Execute("UPDATE Timeline SET projectDate = ?, icon = ?, durationValue = ?, durationScale = ?, "
                             "timecode = ?, renderID = max(ifnull(renderID, 1), ?);",
                             row.projectDate, icon, row.duration.value, row.duration.timescale, row.timecode,
                             row.renderID);
}

bool ProjectFile::Update(const TrackRow& row)
{
    return _database.Execute("UPDATE Tracks SET trackType = ?, trackIndex = ? WHERE trackid = ?;", row.trackType,
                             row.trackIndex, row.trackID);
}

bool ProjectFile::Update(const ClipUpdate& row)
{
    return _database.Execute("UPDATE Clips SET startTime=?, duration=?, imgxml=? WHERE clipid = ?;", row.startTime,
                             row.duration, AsBlob(row.imgxml), row.clipID);
}

bool ProjectFile::Update(const MediaRow& row)
{
    Statement update = _database.Query(
        "UPDATE Media SET assetUrl=?, renderedUrl=?, streams=?, videoTrackID=?, audioTrackID=?, startTime=?, "
        "duration=?, fitMode=?, volume=?, placeholder=?, a=?, b=?, c=?, d=?, tx=?, ty=?, maxDuration=?, "
        "sourceRefID=?, fadeInDuration=?, fadeOutDuration=? WHERE mediaid=?;");
    return BindMediaValues(update, row).Bind(row.mediaID).Run();
}

bool ProjectFile::RenameRenderFolder(const std::string& oldName, const std::string& newName)
{
    return _database.Execute("UPDATE Media SET renderedUrl=replace(renderedUrl, ?, ?);", RenderFolderInURL(oldName),
                             RenderFolderInURL(newName));
}

bool ProjectFile::DeleteTrack(int trackID)
{
    return _database.Execute("DELETE FROM Tracks WHERE trackid = ?;", trackID);
}

bool ProjectFile::MoveClip(int clipID, int64_t startTime)
{
    return _database.Execute("UPDATE Clips SET startTime = ? WHERE clipid = ?;", startTime, clipID);
}

bool ProjectFile::DeleteClip(int clipID)
{
    return _database.Execute("DELETE FROM Clips WHERE clipid = ?;", clipID);
}

bool ProjectFile::DeleteMedia(int mediaID)
{
    return _database.Execute("DELETE FROM Media WHERE mediaid = ?;", mediaID);
}

bool ProjectFile::DeleteMediaOfClip(int clipID)
{
    return _database.Execute("DELETE FROM Media WHERE clipid = ?;", clipID);
}

} // namespace TimelineModel
