#pragma once

#include <QLocale>
#include <QString>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable QString in failure messages.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// Pins the default locale (decimal separator) for one test and restores it.
class LocaleFixee
{
public:
    explicit LocaleFixee(const QLocale &l) : ancienne(QLocale()) { QLocale::setDefault(l); }
    ~LocaleFixee() { QLocale::setDefault(ancienne); }

private:
    QLocale ancienne;
};

inline QLocale localeC()
{
    return QLocale::c();
}

inline QLocale localeFr()
{
    return QLocale(QLocale::French, QLocale::France);
}

// Tests run once with "." and once with "," as the system separator.
class SousDeuxLocales : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        fixee = std::make_unique<LocaleFixee>(QLocale(QString::fromLatin1(GetParam())));
        sep = QLocale().decimalPoint();
    }
    void TearDown() override { fixee.reset(); }

    // "1.5" written with the system separator.
    QString s(const char *t) const { return QString::fromUtf8(t).replace(QLatin1Char('.'), sep); }

    std::unique_ptr<LocaleFixee> fixee;
    QString sep;
};

#define SOUS_DEUX_LOCALES(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Locales, suite, ::testing::Values("C", "fr_FR"), [](const auto &i) {  \
        return std::string(i.param) == "C" ? "C" : "fr";                                           \
    })
