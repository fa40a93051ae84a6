#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

/// An element of an XML document that came from the network. It keeps its document alive.
class ReplyElement {
public:
    /// The root of UTF-8 text; empty when that is not XML. Nothing that the document refers to is loaded.
    static std::optional<ReplyElement> parse(std::string_view text);

    /// Without its prefix.
    std::string_view name() const;
    /// The text directly inside the element.
    std::string text() const;
    /// Empty when absent.
    std::string attribute(const char* name) const;

    /// The child elements, in document order.
    std::vector<ReplyElement> children() const;
    std::optional<ReplyElement> firstChild() const;

    /// The element as XML text that stands by itself, with the namespaces that it inherits declared on it.
    std::string serialized() const;

private:
    ReplyElement(std::shared_ptr<_xmlDoc> document, _xmlNode* node);

    std::shared_ptr<_xmlDoc> _document;
    _xmlNode* _node;
};
