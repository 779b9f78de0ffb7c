#pragma once
#include <exception>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ephem/message_sink.h"
#include "shell/record.h"
#include "terminal/key_event.h"
#include "terminal/typed_text.h"

namespace skyledger {

// Thrown by readKey and readLine when the input has ended (a pipe or file at
// its end, or the terminal closed). The main menu catches it and ends the
// program exactly as F10 does; screens need not handle it.
class InputEnded : public std::exception {
public:
    const char* what() const noexcept override { return "end of input"; }
};

// One text of a free-form message: program text (code page 437), or a text
// as the user typed it (asTyped), which the console shows unchanged.
struct MessagePart {
    MessagePart(std::string_view t) : text(t) {}
    MessagePart(const char* t) : text(t) {}
    MessagePart(const std::string& t) : text(t) {}
    std::string_view text;
    bool typed = false;
};
inline MessagePart asTyped(std::string_view text) {
    MessagePart part(text);
    part.typed = true;
    return part;
}

// What every screen talks through: keys and typed lines in, records out.
// The real one drives the terminal; tests use ScriptedConsole.
class Console : public MessageSink {
public:
    ~Console() override = default;

    // Waits for one key event; nothing is echoed.
    virtual KeyEvent readKey() = 0;
    // One typed line without its line end (the screen cuts or pads it).
    virtual std::string readLine() = 0;
    // Shows one record (column 1 is carriage control and is not shown).
    virtual void write(const Record& record) = 0;
    // Writes the record text and leaves the line open for the typed answer.
    // The text is a record text: its first character is carriage control.
    virtual void prompt(std::string_view recordText) = 0;
    virtual void showCursor() = 0;
    virtual void hideCursor() = 0;
    // Hands a command line to the system's command interpreter and waits.
    virtual void runCommand(std::string_view commandLine) = 0;
    // How the lines readLine gives are encoded (UTF-8 unless the console
    // says otherwise).
    virtual TypedEncoding typedEncoding() const { return TypedEncoding::utf8; }

    // Free-form message: one record of a blank followed by the text.
    void writeMessage(std::string_view text);
    // Free-form message of several texts one after another; a text that
    // would run past column 80 starts a new record instead.
    void writeMessage(std::initializer_list<MessagePart> texts);
    // A core message (a whole record, column 1 included).
    void message(std::string_view record) override;
    void typedMessage(std::string_view record, TypedSpan typed) override;
};

}  // namespace skyledger
