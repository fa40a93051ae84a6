#include "img/engine/TemplateExpression.h"

#include <boost/algorithm/string/replace.hpp>

#include <cmath>
#include <span>
#include <string_view>

namespace IMGEngine::TemplateExpression {
namespace {

constexpr std::string_view kOperators = "+-*/%";

// The character tests of the C library follow the locale; documents must not.
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAlphanumeric(char c)
{
    return IsLetter(c) || IsDigit(c);
}

bool IsOneOf(char c, std::string_view characters)
{
    return characters.find(c) != std::string_view::npos;
}

int Precedence(char operation)
{
    return IsOneOf(operation, "+-") ? 1 : 2;
}

/// Object names may hold single spaces, as in "Text 1.Opacity".
size_t OperandEnd(const std::string& text, size_t start)
{
    const auto continues = [&](size_t i) {
        if (text[i] == ' ')
            return IsAlphanumeric(text[i - 1]) && IsAlphanumeric(text[i + 1]);
        return IsAlphanumeric(text[i]) || IsOneOf(text[i], "._");
    };
    size_t end = start + 1;
    while (end < text.size() && continues(end))
        ++end;
    return end;
}

std::optional<float> Apply(char operation, float left, float right)
{
    switch (operation) {
    case '+':
        return left + right;
    case '-':
        return left - right;
    case '*':
        return left * right;
    case '/':
        return left / right;
    case '%':
        return std::fmod(left, right);
    default:
        return std::nullopt;
    }
}

bool IsWordCharacter(const std::string& text, size_t i)
{
    const auto isName = [](char c) { return IsAlphanumeric(c) || IsOneOf(c, "._$"); };
    if (text[i] == ' ')
        return i == 0 || i + 1 == text.size() || (isName(text[i - 1]) && isName(text[i + 1]));
    return isName(text[i]) || text[i] == '-';
}

/// The number of bytes in the first `count` characters, or `npos` when the text is shorter or the count negative.
size_t BytesOfCharacters(std::string_view text, int64_t count)
{
    const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };
    size_t bytes = 0;
    for (; count > 0 && bytes < text.size(); --count) {
        ++bytes;
        while (bytes < text.size() && isContinuation(text[bytes]))
            ++bytes;
    }
    return count == 0 ? bytes : std::string_view::npos;
}

constexpr int64_t kToTheEnd = -1;

std::optional<std::string> Cut(std::string_view text, int64_t start, int64_t length)
{
    const size_t skipped = BytesOfCharacters(text, start);
    if (skipped == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(skipped);
    return std::string(text.substr(0, BytesOfCharacters(text, length)));
}

int64_t Number(const std::string& word)
{
    return Value(word).AsLong();
}

/// 0 for a word that is not a function with a fixed number of arguments.
size_t ArgumentCount(const std::string& word)
{
    if (word == "lt" || word == "rt")
        return 2;
    return word == "md" || word == "rp" ? 3 : 0;
}

std::optional<std::string> Call(const std::string& function, std::span<const std::string> arguments,
                                const Resolver& resolve)
{
    const std::optional<Value> source = resolve(arguments[0]);
    if (!source)
        return std::nullopt;

    const std::string text = source->AsString();
    if (function == "lt")
        return Cut(text, 0, Number(arguments[1]));
    if (function == "rt")
        return Cut(text, Number(arguments[1]) + 1, kToTheEnd);
    if (function == "md")
        return Cut(text, Number(arguments[1]), Number(arguments[2]));

    const std::optional<Value> replacement = resolve(arguments[2]);
    if (!replacement)
        return std::nullopt;
    return boost::replace_all_copy(text, arguments[1], replacement->AsString());
}

} // namespace

Tokens GenerateExpression(const std::string& text)
{
    Tokens tokens;
    std::string pending;
    const auto emitPending = [&](int minimumPrecedence) {
        while (!pending.empty() && pending.back() != '(' && Precedence(pending.back()) >= minimumPrecedence) {
            tokens.emplace_back(1, pending.back());
            pending.pop_back();
        }
    };

    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(') {
            pending.push_back(c);
        } else if (c == ')') {
            emitPending(0);
            if (pending.empty())
                return {};
            pending.pop_back();
        } else if (IsOneOf(c, kOperators)) {
            emitPending(Precedence(c));
            pending.push_back(c);
        } else if (c != ' ') {
            tokens.push_back(text.substr(i, OperandEnd(text, i) - i));
            i += tokens.back().size() - 1;
        }
    }
    emitPending(0);
    return tokens;
}

std::optional<float> EvaluateExpression(const Tokens& tokens, const Resolver& resolve)
{
    std::vector<float> stack;
    for (const std::string& token : tokens) {
        if (IsDigit(token[0])) {
            stack.push_back(Value(token).AsFloat());
        } else if (IsLetter(token[0])) {
            const std::optional<Value> value = resolve(token);
            if (!value)
                return std::nullopt;
            stack.push_back(value->AsFloat());
        } else {
            if (stack.size() < 2)
                return std::nullopt;
            const std::optional<float> result = Apply(token[0], stack[stack.size() - 2], stack.back());
            stack.resize(stack.size() - 2);
            if (result)
                stack.push_back(*result);
        }
    }
    if (stack.empty())
        return std::nullopt;
    return stack.back();
}

Tokens GenerateStringExpression(const std::string& text)
{
    Tokens words(1);
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsWordCharacter(text, i))
            words.back() += text[i];
        else
            words.emplace_back();
    }
    std::erase(words, "");
    return words;
}

std::optional<std::string> EvaluateStringExpression(const Tokens& words, const std::string& input,
                                                    const Resolver& resolve)
{
    std::string result;
    for (size_t next = 0; next < words.size();) {
        const std::string& word = words[next++];
        if (word == "case") {
            while (next < words.size() && words[next] != input)
                next += 2;
            if (next >= words.size())
                break;
            if (++next == words.size())
                return std::nullopt;
            result = words[next++];
        } else if (const size_t count = ArgumentCount(word)) {
            if (next + count > words.size())
                return std::nullopt;
            const std::optional<std::string> text = Call(word, std::span(words).subspan(next, count), resolve);
            if (!text)
                return std::nullopt;
            result += *text;
            next += count;
        }
    }
    return result;
}

} // namespace IMGEngine::TemplateExpression
