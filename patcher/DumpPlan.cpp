/*
 * Turns a dump into a DumpPlan in one pass over its tokens. Planner skips blanks and comments,
 * cuts statements at each ";", feeds their tokens to a DumpStatement and sorts each finished
 * statement into inserts, passedOver or refusals. The script copies the dump from the first
 * statement that starts with INSERT onward, splicing replacementFor() text over each edit of a
 * film insert. copied_ marks how far the dump has gone into the script; edits arrive in rising
 * order, so each slice starts where the last one ended.
 */
#include "DumpPlan.h"

#include "DumpStatement.h"

#include <optional>

namespace {

// What the rewrite puts in place of each changed token. The blank after the
// column list and the values' spelling are those the converted dumps of the
// old version have always had.
QByteArrayView replacementFor(DumpStatement::Edit::What what)
{
    // For "(`Titel`) VALUES ('A')" the rewrite yields "(`Titel`, `Qualitaet`, `Bewertung`,
    // `CommunityBewertung`)  VALUES ('A', 'Bitte Quali nachtragen', 0, 0)": three more columns and
    // three matching values in each tuple.
    switch (what) {
    case DumpStatement::Edit::What::TableName:
        return "`movies`";
    case DumpStatement::Edit::What::ColumnListEnd:
        return ", `Qualitaet`, `Bewertung`, `CommunityBewertung`) ";
    case DumpStatement::Edit::What::TupleEnd:
        return ", 'Bitte Quali nachtragen', 0, 0)";
    }
    return {};
}

QString position(const DumpStatement& statement)
{
    return QStringLiteral("Anweisung %1 (Zeile %2)").arg(statement.number()).arg(statement.line());
}

// Builds the plan statement by statement while the tokens pass by once.
class Planner {
public:
    explicit Planner(const QByteArray& dump) : dump_(dump) { plan_.dump = dump; }

    DumpPlan run()
    {
        DumpTokenizer tokens(dump_);
        DumpToken token;
        while (tokens.next(token)) {
            if (token.kind == DumpToken::Kind::Space || token.kind == DumpToken::Kind::Comment)
                continue;
            if (token.isSymbol(';', dump_)) {
                endStatement();
                continue;
            }
            // A statement opens with its first real token and is numbered from 1, so "SET a=1;;"
            // counts as one statement: the second ";" finds none open.
            if (!statement_)
                statement_.emplace(dump_, ++statements_);
            statement_->take(token);
        }
        // A last statement without ";" is still ended here. After an unclosed text the tokenizer
        // stopped in mid-statement, so that statement is never placed and the whole plan is
        // refused.
        if (tokens.unclosedLine() == 0)
            endStatement();
        else
            plan_.refusals << QStringLiteral("Zeile %1: Ein Text in Anführungszeichen oder ein Kommentar wird bis "
                                             "zum Ende der Datei nicht geschlossen.")
                                  .arg(tokens.unclosedLine());
        // Without any insert, index stays 0 and the script stays empty.
        if (plan_.index > 0)
            plan_.script += dump_.sliced(copied_);
        return std::move(plan_);
    }

private:
    void endStatement()
    {
        if (!statement_)
            return;
        DumpStatement& statement = *statement_;
        statement.finish();
        // The header before the first insert is left out, whatever it holds.
        if (plan_.index == 0 && statement.isInsert()) {
            // index is 1-based so that 0 can mean no insert. copied_ starts at the statement
            // itself, which drops every byte before it from the script.
            plan_.index = statement.begin() + 1;
            copied_ = statement.begin();
        }
        // Statements before the first insert reach no list at all, not even refusals.
        if (plan_.index > 0)
            place(statement);
        statement_.reset();
    }

    void place(DumpStatement& statement)
    {
        switch (statement.kind()) {
        case DumpStatement::Kind::Empty:
            break;
        case DumpStatement::Kind::FilmInsert:
            for (const DumpStatement::Edit& edit : statement.edits()) {
                // Copies the untouched text since the last edit, then the replacement; moving
                // copied_ past the edited token leaves the old token out.
                plan_.script += dump_.sliced(copied_, edit.at - copied_);
                plan_.script += replacementFor(edit.what);
                copied_ = edit.at + edit.length;
            }
            statement.insert().statement = statement.number();
            statement.insert().line = statement.line();
            plan_.films += statement.insert().tuples();
            plan_.inserts << std::move(statement.insert());
            break;
        case DumpStatement::Kind::Harmless:
            plan_.passedOver << position(statement) + QStringLiteral(" übersprungen: \"%1\" ändert keinen Film.")
                                                          .arg(statement.shownName());
            break;
        case DumpStatement::Kind::Foreign:
            plan_.refusals << position(statement)
                                  + QStringLiteral(" wird nicht ausgeführt: \"%1\" fügt keine Filme in die Tabelle "
                                                   "\"%2\" ein.")
                                        .arg(statement.shownName(), QLatin1String(DumpPlan::OldTable));
            break;
        case DumpStatement::Kind::Malformed:
            plan_.refusals << position(statement) + QStringLiteral(" wird nicht ausgeführt: ") + statement.fault();
            break;
        }
    }

    const QByteArray& dump_;
    DumpPlan plan_;
    std::optional<DumpStatement> statement_;
    int statements_ = 0;
    qsizetype copied_ = 0; // how far the dump is in the script
};

} // namespace

DumpPlan planDump(const QByteArray& dump)
{
    return Planner(dump).run();
}
