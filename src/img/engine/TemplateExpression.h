#pragma once

#include "img/engine/Value.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The two small languages in which a template mapping computes its result.
///
/// Numeric: `+ - * / %` and parentheses over numbers and references, in single precision, without a unary minus.
/// Text: a run of the functions `lt(ref,n)`, `rt(ref,n)`, `md(ref,start,n)`, `rp(ref,text,ref)` and
/// `case(value,result,...)`, whose results are joined.
///
/// Expressions come from documents; one that is malformed or cannot be computed has no result.
namespace IMGEngine::TemplateExpression {

using Tokens = std::vector<std::string>;

/// The value that a reference such as "Title.Opacity" stands for, or nothing when it names no object.
using Resolver = std::function<std::optional<Value>(const std::string& reference)>;

/// The tokens of a numeric expression in postfix order.
Tokens GenerateExpression(const std::string& text);
std::optional<float> EvaluateExpression(const Tokens& tokens, const Resolver& resolve);

/// The words of a text expression.
Tokens GenerateStringExpression(const std::string& text);
/// `input` is the text that `case` chooses by. Positions count whole UTF-8 characters.
std::optional<std::string> EvaluateStringExpression(const Tokens& words, const std::string& input,
                                                    const Resolver& resolve);

} // namespace IMGEngine::TemplateExpression
