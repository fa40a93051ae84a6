#pragma once

#include "platform/media/ExportSession.h"
#include "render/IManager.h"
#include "support/media/TestMedia.h"
#include "support/model/Studio.h"

namespace Support {

/// A studio whose projects can be drawn: the render manager is initialised, and `Files()` is the user's library.
class RenderStudio : public Studio {
public:
    enum class Lettering { Face, FaceEdgeAndShadow };

    RenderStudio();
    ~RenderStudio();

    RenderModel::IManager& Manager() const { return *RenderModel::GetManager(); }

    Asset AddMovie(const std::string& name, const MovieRecipe& recipe) const;
    /// With a library address.
    Asset AddLibraryPhoto(const std::string& name, const PhotoRecipe& recipe) const;
    /// A large text in the middle, over one drop zone that fills the frame.
    Asset AddTitle(const std::string& name, const std::string& text, Pixel colour,
                   Lettering lettering = Lettering::Face) const;
    /// Three drop zones: the first fills the frame, the others lie small on it, left and right of the middle.
    Asset AddMontage(const std::string& name) const;

    /// Drops an asset into the template clip's input, counted from 1.
    static void Drop(const Clip& clip, long input, const Asset& asset);

    /// Runs the main queue until the session is made.
    static std::shared_ptr<AV::ExportSession> CreateExport(const Project& project, const std::string& preset);
    /// Answers the path of the finished movie.
    std::string Export(const Project& project, const std::string& preset) const;
};

} // namespace Support
