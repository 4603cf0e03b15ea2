/*
 * Entry points to the modal converter: OpenDbfConversion passes its call on, and ConvertHunterDbf
 * keeps asking until it gets a non-blank call or Cancel.
 */
#include "OpenConversion.h"

#include "FormConversione.h"
#include "Prompts.h"

void OpenDbfConversion(const QString& call)
{
    FormConversione::Open(call);
}

void ConvertHunterDbf()
{
    for (;;) {
        const std::optional<QString> call = Prompts::current().inputBox(QStringLiteral("Inserisci il Call dell'Hunter"));
        if (!call)
            return;
        if (!call->trimmed().isEmpty()) {
            FormConversione::Open(*call);
            return;
        }
    }
}
