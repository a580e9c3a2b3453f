// The one seam through which the report run speaks to the user.  The form
// shows each message in a dialog of its kind and puts the focus on the
// field named; the batch command writes it to standard error.  A refusal
// is shown first and then ends the run with RunRefused, which the form turns
// into a silent abort and the batch command into an exit code.
#pragma once

#include <QString>

#include <exception>
#include <string>

namespace sales_results {

enum class MessageKind {
    Atencao,      // application message box titled "Atenção", warning icon
    Information,  // information dialog, OK
    Warning,      // warning dialog, OK
    Error,        // error dialog, OK
};

// The panel field a message is about; the form puts the focus there.
enum class CampoFiltro {
    Nenhum,
    Almoxarifado,
    DataInicial,
    DataFinal,
    Moeda,
    DataCotacao,
    ValorCotacao,
    Empresa,
    LinhaProduto,
    TabelaPreco,
};

struct RunMessage {
    MessageKind kind = MessageKind::Information;
    QString text;
    CampoFiltro campo = CampoFiltro::Nenhum;
};

class RunMessages {
public:
    virtual ~RunMessages() = default;
    // Tells the user; returns once the user has seen it.
    virtual void show(const RunMessage &message) = 0;
};

// The run was refused after its message was shown.
class RunRefused : public std::exception {
public:
    explicit RunRefused(RunMessage message)
        : message_(std::move(message)), what_(message_.text.toStdString()) {}
    const RunMessage &message() const { return message_; }
    const char *what() const noexcept override { return what_.c_str(); }

private:
    RunMessage message_;
    std::string what_;
};

// Shows the message, then ends the run.
[[noreturn]] inline void refuse(RunMessages &messages, RunMessage message)
{
    messages.show(message);
    throw RunRefused(std::move(message));
}

}  // namespace sales_results
