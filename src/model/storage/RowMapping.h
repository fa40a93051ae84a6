#pragma once

#include "model/storage/ProjectRows.h"

// Between the model's objects and their rows. Nothing here touches the file.

namespace TimelineModel {

class Clip;
class Media;

/// Not const, as a template clip reads its scene on first use.
ClipRow RowOf(Clip& clip);
ClipUpdate UpdateOf(Clip& clip);
MediaRow RowOf(const Media& media);

/// A clip without media; empty when its asset has left the library.
std::shared_ptr<Clip> MakeClip(const ClipRow& row, const ProjectLink& project);

/// An asset that the library does not know becomes a stand-alone photo, which is how placeholders come back.
std::shared_ptr<Media> MakeMedia(const MediaRow& row, const ProjectLink& project);

/// Gives the media the row's values, and deletes a rendered movie of the same asset that the row does not name.
void ApplyRow(const MediaRow& row, Media& media);

} // namespace TimelineModel
