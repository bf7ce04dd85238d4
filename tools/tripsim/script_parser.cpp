#include "tools/tripsim/script.h"

#include <fstream>
#include <sstream>

#include "tools/tripsim/record_verbs.h"
#include "tools/tripsim/script_args.h"
#include "tools/tripsim/script_lexer.h"

namespace tripsim {
namespace {

constexpr uint32_t kMaxRepeat = 1000000;
constexpr uint32_t kMaxNoise = 4096;

size_t EscapedLength(const std::vector<uint8_t>& payload) {
    size_t n = 0;
    for (uint8_t b : payload) n += (b == 0xC0 || b == 0xCA || b == 0xC5) ? 2 : 1;
    return n;
}

bool ParseRaw(ArgReader& args, Step& step) {
    uint8_t type = 0;
    if (!args.HexByte(type)) return false;
    step.type = type;
    while (!args.AtEnd()) {
        uint8_t b = 0;
        if (!args.HexByte(b)) return false;
        step.payload.push_back(b);
    }
    return true;
}

// The verbs of a send step: "raw" and the record verbs.
bool IsSendVerb(const std::string& name) {
    return name == "raw" || FindRecordVerb(name) != nullptr;
}

// A send step: the bytes of "raw", or a record verb's arguments. name is a send verb.
bool ParseSend(const std::string& name, ArgReader& args, Step& step) {
    step.op = Step::Op::Send;
    if (name == "raw") return ParseRaw(args, step);
    const RecordVerb* v = FindRecordVerb(name);
    step.type = v->type;
    return v->encode(args, step.payload);
}

// The one count of a step (noise bytes, repeats), the last thing on its line.
bool ParseStepCount(ArgReader& args, long low, long high, const char* what, Step& step) {
    long n = 0;
    if (!args.Integer(low, high, what, n)) return false;
    step.count = static_cast<uint32_t>(n);
    return args.End();
}

bool ParseExpect(ArgReader& args, Step& step) {
    size_t which = 0;
    if (!args.OneOf({"key", "ack", "nak", "request", "update-end"}, "what to expect", which))
        return false;
    static const ExpectKind kinds[] = {ExpectKind::Key, ExpectKind::Ack, ExpectKind::Nak,
                                       ExpectKind::Request, ExpectKind::UpdateEnd};
    step.expect = kinds[which];
    if (step.expect == ExpectKind::Key) {
        long code = 0;
        if (args.TakeKeyword("release"))
            code = 0x40;
        else if (!args.Integer(0, 255, "a key code such as 0x52 (or release)", code))
            return false;
        step.key = static_cast<uint8_t>(code);
    }
    step.ms = kDefaultExpectMs;
    if (args.TakeKeyword("within") && !args.Duration(step.ms)) return false;
    return args.End();
}

// One line after its verb; false with the reader's error set.
bool ParseStatement(const Token& verb, ArgReader& args, Step& step) {
    const std::string& name = verb.text;
    if (name == "corrupt" || name == "truncate") {
        step.fault = name == "corrupt" ? FrameFault::CorruptCrc : FrameFault::Truncate;
        const Token* inner = args.Peek();
        std::string innerName;
        if (!args.Word("a record verb", innerName)) return false;
        if (!IsSendVerb(innerName))
            return args.FailAt(*inner, "'" + innerName + "' is not a record verb");
        return ParseSend(innerName, args, step);
    }
    if (IsSendVerb(name)) return ParseSend(name, args, step);
    if (name == "wait") {
        step.op = Step::Op::Wait;
        return args.Duration(step.ms) && args.End();
    }
    if (name == "unplug") {
        step.op = Step::Op::Unplug;
        return args.Duration(step.ms) && args.End();
    }
    if (name == "noise") {
        step.op = Step::Op::Noise;
        return ParseStepCount(args, 1, kMaxNoise, "a number of noise bytes", step);
    }
    if (name == "repeat") {
        step.op = Step::Op::RepeatBegin;
        return ParseStepCount(args, 0, kMaxRepeat, "a repeat count", step);
    }
    if (name == "burst") {
        step.op = Step::Op::BurstBegin;
        return args.End();
    }
    if (name == "end") {
        step.op = Step::Op::End;
        return args.End();
    }
    if (name == "expect") {
        step.op = Step::Op::Expect;
        return ParseExpect(args, step);
    }
    return args.FailAt(verb, "unknown verb '" + name + "'");
}

std::string Trim(std::string_view line) {
    size_t hash = std::string_view::npos;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\')) inString = !inString;
        if (line[i] == '#' && !inString) {
            hash = i;
            break;
        }
    }
    std::string_view s = line.substr(0, hash);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return std::string(s);
}

}  // namespace

std::string ScriptError::ToString() const {
    return file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column) + ": " +
           message;
}

bool ParseScript(std::string_view text, std::string_view file, Script& script, ScriptError& error) {
    script.file = std::string(file);
    script.steps.clear();
    error = ScriptError{std::string(file), {}, {}};
    std::vector<size_t> open;  // indexes of begin steps waiting for their end
    int lineNumber = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t newline = text.find('\n', start);
        std::string_view line = text.substr(
            start, newline == std::string_view::npos ? text.size() - start : newline - start);
        ++lineNumber;
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;

        LexedLine lexed;
        int column = 0;
        std::string message;
        if (!LexLine(line, lexed, column, message)) {
            error.pos = {lineNumber, column};
            error.message = message;
            return false;
        }
        if (lexed.tokens.empty()) continue;
        const Token& verb = lexed.tokens[0];
        if (verb.kind != Token::Kind::Word) {
            error.pos = {lineNumber, verb.column};
            error.message = "a line starts with a verb, found " +
                            std::string(verb.kind == Token::Kind::String ? "a string" : "','");
            return false;
        }
        Step step{};
        step.pos = {lineNumber, verb.column};
        step.text = Trim(line);
        ArgReader args(lexed, 1);
        if (!ParseStatement(verb, args, step)) {
            error.pos = {lineNumber, args.errorColumn()};
            error.message = args.error();
            return false;
        }
        if (step.op == Step::Op::Send && EscapedLength(step.payload) > kMaxFramePayload) {
            error.pos = step.pos;
            error.message = "the record is " + std::to_string(EscapedLength(step.payload)) +
                            " bytes long once escaped; a frame holds at most 300";
            return false;
        }
        if (step.op == Step::Op::Send && step.payload.empty()) {
            error.pos = step.pos;
            error.message = "a record needs at least one payload byte";
            return false;
        }
        size_t index = script.steps.size();
        if (step.op == Step::Op::RepeatBegin || step.op == Step::Op::BurstBegin) {
            if (step.op == Step::Op::BurstBegin) {
                for (size_t o : open)
                    if (script.steps[o].op == Step::Op::BurstBegin) {
                        error.pos = step.pos;
                        error.message = "a burst cannot be inside another burst";
                        return false;
                    }
            }
            open.push_back(index);
        } else if (step.op == Step::Op::End) {
            if (open.empty()) {
                error.pos = step.pos;
                error.message = "'end' without 'repeat' or 'burst'";
                return false;
            }
            step.partner = open.back();
            script.steps[open.back()].partner = index;
            open.pop_back();
        } else if (step.op != Step::Op::Send && step.op != Step::Op::Noise &&
                   step.op != Step::Op::Wait) {
            for (size_t o : open)
                if (script.steps[o].op == Step::Op::BurstBegin) {
                    error.pos = step.pos;
                    error.message = "a burst holds only records, raw frames, noise and waits";
                    return false;
                }
        }
        script.steps.push_back(std::move(step));
    }
    if (!open.empty()) {
        const Step& begin = script.steps[open.back()];
        error.pos = begin.pos;
        error.message = std::string("'") + (begin.op == Step::Op::BurstBegin ? "burst" : "repeat") +
                        "' is not closed by 'end'";
        return false;
    }
    return true;
}

bool LoadScript(const std::string& path, Script& script, ScriptError& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = ScriptError{path, {0, 0}, "cannot read the script"};
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path, script, error);
}

}  // namespace tripsim
