#include "ovalink/UploadMetadata.h"

#include "base/Log.h"
#include "base/Text.h"
#include "ovalink/ReplyElement.h"

#include <algorithm>
#include <limits>

namespace {

constexpr uint64_t kilobyte = 1024;

std::optional<std::string> textOf(const ReplyElement& element)
{
    std::string text = element.text();
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

/// The element's number times `unit`. One too large for its type is as good as the largest that fits.
template <class Unsigned>
std::optional<Unsigned> limitIn(const ReplyElement& element, Unsigned unit)
{
    const auto count = Base::ParseInteger(element.text());
    if (!count || *count < 0)
        return std::nullopt;
    return static_cast<Unsigned>(std::min<uint64_t>(*count, std::numeric_limits<Unsigned>::max() / unit) * unit);
}

void readUpload(const ReplyElement& upload, UploadMetadata& metadata)
{
    for (const ReplyElement& child : upload.children()) {
        if (child.name() == "AuthenticationToken")
            metadata.authToken = textOf(child);
        else if (child.name() == "VideoLength")
            metadata.maxFileLengthInMinutes = limitIn<uint32_t>(child, 1);
        else if (child.name() == "VideoFileSize")
            metadata.maxFileSize = limitIn(child, kilobyte);
    }
}

void readChoices(const ReplyElement& choices, UploadMetadata& metadata)
{
    for (const ReplyElement& child : choices.children()) {
        if (child.name() == "Title")
            metadata.title = textOf(child);
        else if (child.name() == "Description")
            metadata.description = textOf(child);
        else if (child.name() == "Privacy")
            metadata.privacy = textOf(child);
        else if (child.name() == "Format")
            metadata.format = textOf(child);
    }
}

/// The service sends the document either as an element or as escaped text.
std::optional<std::string> documentIn(const ReplyElement& holder)
{
    auto document = holder.firstChild();
    if (!document)
        document = ReplyElement::parse(holder.text());
    return document ? std::optional(document->serialized()) : std::nullopt;
}

} // namespace

UploadMetadata UploadMetadata::parseMetadataResponse(const std::string& result)
try {
    const auto root = ReplyElement::parse(result);
    if (!root) {
        PI_LOG(AREA_PUBLISHING, LOG_ERROR, "parseMetadataResponse - Could not load XML document from result string!!!");
        return {};
    }

    UploadMetadata metadata;
    for (const ReplyElement& section : root->children()) {
        if (section.name() == "Upload")
            readUpload(section, metadata);
        else if (section.name() == "Metadata")
            readChoices(section, metadata);
        else if (section.name() == "FormattedMetadata")
            metadata.formattedMetadata = documentIn(section);
    }
    return metadata;
} catch (const std::exception&) {
    PI_LOG(AREA_PUBLISHING, LOG_ERROR, "parseMetadataResponse - Exception occurred during parsing");
    return {};
}
