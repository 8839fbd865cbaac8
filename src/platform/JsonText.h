// Reads JSON text into a value no deeper than kMaxDepth, and quotes a value in a message within
// a few dozen bytes. The JSON library writes (and compares) values by recursion, so a value
// nested deep enough crashes whatever later quotes or saves it: such text is refused before
// the deep value is built, with the reason and the line it stands on.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

class JsonText {
  public:
    static constexpr int kMaxDepth = 256;

    enum class Failure { NONE, SYNTAX, NUMBER_OUT_OF_RANGE, TOO_DEEP };

    struct Problem {
        Failure failure = Failure::NONE;
        // What keeps the text from reading, as a message says it, without the place:
        // "nested deeper than 256 levels", "number overflow parsing '1e999'", or the
        // library's own syntax message.
        std::string reason;
        std::size_t line = 0;  // the text's line of the failure, from 1; 0 when unknown

        bool ok() const { return failure == Failure::NONE; }
        // The reason with its place: "nested deeper than 256 levels at line 3". A syntax
        // message names its line and column itself; the library gives no place for a number.
        std::string Described() const;
    };

    template <class Json>
    struct Result : Problem {
        Json value{Json::value_t::discarded};  // discarded unless the text read
    };

    // Sees every event the library's parser reports, as the library's parser callback does,
    // but cannot drop a value.
    template <class Json>
    using Events = std::function<void(typename Json::parse_event_t event, const Json& parsed)>;

    // `enclosing`: the levels around the text when it is one piece of a larger document,
    // which count towards the limit.
    template <class Json = nlohmann::json>
    static Result<Json> Parse(std::string_view text, const Events<Json>& events = nullptr,
                              int enclosing = 0);

    // `value` as JSON text for a message: at most kQuotedBytes bytes (then "..."), containers
    // kQuotedDepth levels down shown as [...] or {...}. Never writes more of the value than
    // it shows.
    static constexpr std::size_t kQuotedBytes = 60;
    static constexpr int kQuotedDepth = 4;
    static std::string Quote(const nlohmann::json& value);
    // Text for a message, cut to `bytes` at a character boundary; "..." marks the cut.
    static std::string Cut(std::string text, std::size_t bytes = kQuotedBytes);

  private:
    // Thrown from the parser's callback, which has no other way to stop it.
    struct TooDeep {};

    // The problem of the exception being handled; rethrows what is no JSON failure.
    static Problem Failed(std::string_view text, int enclosing);
    // The line of the bracket that opens level kMaxDepth + 1.
    static std::size_t LineOfTooDeep(std::string_view text, int enclosing);
    static std::size_t LineOfOffset(std::string_view text, std::size_t offset);
    static void AppendQuoted(std::string& out, const nlohmann::json& value, int depth);
};

template <class Json>
JsonText::Result<Json> JsonText::Parse(std::string_view text, const Events<Json>& events,
                                       int enclosing) {
    Result<Json> result;
    auto callback = [&events, enclosing](int depth, typename Json::parse_event_t event,
                                         Json& parsed) {
        // `depth` counts the containers around this one in the text.
        if ((event == Json::parse_event_t::object_start ||
             event == Json::parse_event_t::array_start) &&
            enclosing + depth >= kMaxDepth)
            throw TooDeep{};
        if (events) events(event, parsed);
        return true;
    };
    try {
        result.value = Json::parse(text.begin(), text.end(), callback);
    } catch (...) {
        static_cast<Problem&>(result) = Failed(text, enclosing);
        result.value = Json(Json::value_t::discarded);
    }
    return result;
}

}  // namespace platform
