#pragma once

// An expression of named quantities over muParser, parsed once and evaluated
// many times (the calculated channel, the generator's f(t)).
//
// Language: numbers with a decimal point; + - * / ^ and the binary operators
// MOD (remainder, sign of the dividend) and DIV (quotient truncated towards
// 0); the constant pi; the functions of the help text — COS, SIN, SINH,
// COSH, TAN, COTAN, ARCTAN, ARG(x,y) (angle of the point x,y), EXP, LN, LOG
// (base 10), LOG2, LOGN(base,x), SQRT, SQR (square), POWER, INTPOWER, MIN,
// MAX, ABS, TRUNC, INT, CEIL, FLOOR, HEAV, SIGN, ZERO, PH, RND(x) (random in
// [0, x)), RANDOM(x) (random in [0, 1)) — and muParser's own (asin, rint …).
// ASCII letters are matched without regard to case; blanks separate tokens
// and are otherwise ignored, but are not needed: "U1MOD3" reads "U1 MOD 3".
//
// Variables carry the program's symbols (Greek letters, # $ % ' allowed).
// They are rewritten to parser names internally, so a symbol may equal a
// function or constant name: a name followed by "(" is the function, any
// other the variable. Where names overlap, the longest one wins ("U1" before
// "U" and before the number 1).

#include <QString>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace mu {
class Parser;
}

class TexpressionTelvo
{
public:
    TexpressionTelvo();
    ~TexpressionTelvo();
    TexpressionTelvo(const TexpressionTelvo &) = delete;
    TexpressionTelvo &operator=(const TexpressionTelvo &) = delete;

    // Defines the variable (or finds it, whatever the case of its ASCII
    // letters), sets its value and returns its cell: writing the cell changes
    // the value for the next evaluation. Cells stay valid until
    // effaceVariables. An expression reads the variables defined when it is
    // set: define them first.
    double *variable(const QString &nom, double valeur);
    void effaceVariables();

    // Parses the text. False when its syntax is wrong, a name is neither a
    // variable nor a function, or it gives more than one result (a decimal
    // comma: "U*15,2" is the list 15 and 2); the expression is then empty and
    // messageErreur says why. An empty text clears the expression.
    bool setExpression(const QString &texte);
    // The text as it was given, even when it was refused.
    QString expression() const { return Ftexte; }
    // Parsed and not empty.
    bool valide() const { return Fvalide; }
    QString messageErreur() const { return Fmessage; }

    // The version of the parser library this program runs with (about box).
    static QString versionBibliotheque();

    // Value for the cells' current contents; NaN without a valid expression
    // or when the evaluation fails (division by zero, domain error).
    double valeur() const;

    // Cells of the variables the valid expression names, each once.
    std::vector<double *> cellulesUtilisees();

private:
    struct Variable
    {
        QString cle; // the symbol with its ASCII letters in lower case
        QString nom;
        double valeur = 0;
    };
    std::string traduit(const QString &texte, std::vector<int> &utilisees) const;

    std::unique_ptr<mu::Parser> Parser;
    std::vector<QString> fonctions; // the parser's, followed by "("
    std::vector<QString> mots;      // constants and word operators
    std::deque<Variable> variables; // a deque keeps the cells in place
    std::vector<int> utilisees;     // indices in variables
    QString Ftexte, Fmessage;
    bool Fvalide = false;
};
