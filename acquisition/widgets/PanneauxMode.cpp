/*
 * Builds the bars of the modes other than the timed one and runs the keyboard grid. The point and
 * heart-rate bars lay out their controls, and the duration's arrows and typed text leave as
 * signals. disposition picks up to three active channels, writes names and units, then calls
 * PrepareLigneClavier, which fills rows for new or retyped points and opens an empty input row.
 * The cell delegate filters keys and turns Enter into valide. choisitCellule keeps the current
 * cell in column 0, below the header rows.
 */
#include "PanneauxMode.h"

#include "BaseTemps.h"
#include "Controles.h"
#include "Graphe.h"
#include "Nombres.h"
#include "Voie.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TpanneauPoint::TpanneauPoint(QWidget *parent) : QWidget(parent)
{
    setObjectName("PanelPoint");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    PointAutoCB = new QCheckBox("Acquisition automatique", this);
    PointAutoCB->setObjectName("PointAutoCB");
    h->addWidget(PointAutoCB);
    Label16 = new QLabel("Ecart significatif", this);
    Label16->setObjectName("Label16");
    EcartSE = new QSpinBox(this);
    EcartSE->setObjectName("EcartSE");
    // The significant deviation is a whole percentage from 1 to 5.
    EcartSE->setRange(1, 5);
    Label17 = new QLabel("%", this);
    Label17->setObjectName("Label17");
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, EcartSE, Label17})
        h->addWidget(w);
    // The deviation controls start hidden; montreEcart shows them.
    montreEcart(false);
    h->addStretch();
    hide();
}

void TpanneauPoint::montreEcart(bool visible)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Label16, EcartSE, Label17})
        w->setVisible(visible);
}

TpanneauCardiaque::TpanneauCardiaque(QWidget *parent) : QWidget(parent)
{
    setObjectName("CardiaquePanel");
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(2, 2, 2, 2);
    auto *duree = new QLabel("Durée", this);
    setConseil(duree, "Durée de l'acquisition");
    h->addWidget(duree);
    DureeCardiaqueEdit = champ(this, "DureeCardiaqueEdit", 80);
    h->addWidget(DureeCardiaqueEdit);
    DureeCardiaqueSpin = fleches(this, "DureeCardiaqueSpin");
    h->addWidget(DureeCardiaqueSpin);
    DureeCardiaqueLabel = new QLabel("00:00:00", this);
    DureeCardiaqueLabel->setObjectName("DureeCardiaqueLabel");
    DureeCardiaqueLabel->setStyleSheet("background: black; color: white; padding: 2px;");
    h->addWidget(DureeCardiaqueLabel);
    h->addStretch();
    hide();

    // The panel keeps no duration of its own: up, down and the typed text are only forwarded as
    // signals.
    lieFleches(
        DureeCardiaqueSpin, this, [this] { emit dureeHaut(); }, [this] { emit dureeBas(); });
    lieSaisie(DureeCardiaqueEdit, this, [this](const QString &t) { emit dureeSaisie(t); });
    filtreCaracteres(DureeCardiaqueEdit, caractereDuree);
}

void TpanneauCardiaque::activeBase(bool actif)
{
    DureeCardiaqueEdit->setEnabled(actif);
    DureeCardiaqueSpin->setEnabled(actif);
}

// For example, with separateur ',' a '.' returns ','. '7' passes, but a non-ASCII digit or any
// letter other than E and e returns nothing. Backspace and form feed pass unchanged.
std::optional<QChar> toucheClavier(QChar c, QChar separateur)
{
    if (c == u'.' || c == u',')
        return separateur;
    if (c.isDigit() && c.unicode() < 128)
        return c;
    switch (c.unicode()) {
    case u'+':
    case u'-':
    case u'E':
    case u'e':
    case u'#':
    case u'$':
    case u'%':
    case u'\'':
    case 8:  // backspace
    case 12: // form feed
        return c;
    default:
        return std::nullopt;
    }
}

namespace {

// Rows 0 and 1 are headers, so point p sits in row p + 2.
constexpr int premiereLigne = 2; // below the names and the units

// The cell editor of the value column: the characters it lets through, and
// Enter, which hands the typed text to the panel.
class TdelegueClavier : public QStyledItemDelegate
{
public:
    TdelegueClavier(QObject *parent, std::function<void(const QString &)> entree)
        : QStyledItemDelegate(parent), entree(std::move(entree))
    {
    }

protected:
    // Enter is consumed here, so the delegate's own handling, which commits and closes the editor,
    // never runs. The text goes to the panel instead.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *editeur = qobject_cast<QLineEdit *>(o);
        if (editeur && e->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                entree(editeur->text());
                return true;
            }
            const QString t = k->text();
            // Only single printable characters are filtered. Keys with no text, such as arrows,
            // pass straight on.
            if (t.size() == 1 && t[0].isPrint()) {
                const std::optional<QChar> c = toucheClavier(t[0], separateurDecimal().at(0));
                // A refused character is eaten.
                if (!c)
                    return true;
                // A substituted character, such as '.' becoming ',', is inserted by hand. An
                // unchanged one falls through and is typed normally.
                if (*c != t[0]) {
                    editeur->insert(QString(*c));
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }

private:
    std::function<void(const QString &)> entree;
};

QTableWidgetItem *cellule(const QString &texte, bool saisie)
{
    auto *item = new QTableWidgetItem(texte);
    // Header and channel cells are enabled but neither selectable nor editable.
    item->setFlags(saisie ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                          : Qt::ItemIsEnabled);
    return item;
}

} // namespace

TpanneauClavier::TpanneauClavier(QWidget *parent) : QGroupBox(parent)
{
    setObjectName("ClavierGB");
    auto *v = new QVBoxLayout(this);
    // Starts as two rows and one column; disposition resizes the grid.
    ClavierGrid = new QTableWidget(2, 1, this);
    ClavierGrid->setObjectName("ClavierGrid");
    ClavierGrid->horizontalHeader()->hide();
    ClavierGrid->verticalHeader()->hide();
    ClavierGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger, including a typed key, opens the editor on an editable cell.
    ClavierGrid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    ClavierGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The row is copied at Enter time because RowEdit may change before the queued emission runs.
    ClavierGrid->setItemDelegate(new TdelegueClavier(this, [this](const QString &texte) {
        // After the key's own handling: the recording prepares the grid again.
        const int ligne = RowEdit;
        QMetaObject::invokeMethod(
            this, [this, texte, ligne] { emit valide(texte, ligne); }, Qt::QueuedConnection);
    }));
    v->addWidget(ClavierGrid);
    connect(ClavierGrid, &QTableWidget::currentCellChanged, this,
            [this](int ligne, int colonne) { choisitCellule(ligne, colonne); });
    hide();
}

void TpanneauClavier::choisitCellule(int ligne, int colonne)
{
    // A point or input row in column 0 becomes the row being typed. Any other cell sends the
    // current cell back to RowEdit.
    if (ligne >= premiereLigne && colonne == 0) {
        RowEdit = ligne;
        return;
    }
    // Only the value column of the points can be chosen.
    const QSignalBlocker bloque(ClavierGrid);
    ClavierGrid->setCurrentCell(RowEdit, 0);
}

void TpanneauClavier::disposition(const Tgraphe &g)
{
    // For example, if slots 0, 2, 5 and 7 are active, columns 1 to 3 get 0, 2 and 5.
    NbreVoieTelvoClavier = 0;
    for (int i = 0; i <= std::min<int>(g.VoieAnaMax, VoieCapteurIndex) && NbreVoieTelvoClavier < 3;
         ++i)
        if (g.voie(i).active)
            voieTelvoClavier[std::size_t(NbreVoieTelvoClavier++)] = i;
    // The extra column is the keyboard variable.
    const int colonnes = NbreVoieTelvoClavier + 1;
    // Cutting back to the two header rows drops every point row. PrepareLigneClavier then starts
    // refilling at row 2 and rebuilds them all.
    ClavierGrid->setRowCount(premiereLigne);
    ClavierGrid->setColumnCount(colonnes);
    // For example, a 300-pixel viewport with four columns gives 75 pixels each, never less than
    // 20.
    const int largeur = ClavierGrid->viewport()->width() / colonnes;
    for (int j = 0; j < colonnes; ++j) {
        const Tcourbe &c = g.voie(j == 0 ? VoieClavier : voieTelvoClavier[std::size_t(j - 1)]);
        ClavierGrid->setColumnWidth(j, std::max(largeur, 20));
        ClavierGrid->setItem(0, j, cellule(c.nom, false));
        ClavierGrid->setItem(1, j, cellule(c.nomUnite(), false));
    }
    // Resetting to 2 keeps PrepareLigneClavier from treating an old row as retyped.
    RowEdit = premiereLigne;
    PrepareLigneClavier(g);
}

void TpanneauClavier::remplitLigne(const Tgraphe &g, int ligne)
{
    // Row r shows point r − 2 of the displayed vectors. Only its keyboard value is editable.
    const auto i = std::size_t(ligne - premiereLigne);
    const Tcourbe &x = g.voie(VoieClavier);
    ClavierGrid->setItem(ligne, 0, cellule(x.formatSimple(x.vecteurAff[i]), true));
    for (int j = 1; j <= NbreVoieTelvoClavier; ++j) {
        const Tcourbe &c = g.voie(voieTelvoClavier[std::size_t(j - 1)]);
        ClavierGrid->setItem(ligne, j, cellule(c.formatSimple(c.vecteurAff[i]), false));
    }
}

void TpanneauClavier::PrepareLigneClavier(const Tgraphe &g)
{
    // For example, NbreAff 5 gives points in rows 2 to 6, the input row at 7 and a row count of 8.
    const int n = std::clamp(g.NbreAff, 0, IndiceVecteurMax + 1);
    const int saisie = n + premiereLigne;
    // Rows already showing their point keep it; the row typed again is new.
    const int dejaLa = std::max(ClavierGrid->rowCount() - 1, premiereLigne);
    const int retape = RowEdit;
    ClavierGrid->setRowCount(saisie + 1);
    for (int r = dejaLa; r < saisie; ++r)
        remplitLigne(g, r);
    // A retyped row that already showed a point and is still a point row is written again with its
    // new value.
    if (retape >= premiereLigne && retape < std::min(dejaLa, saisie))
        remplitLigne(g, retape);
    // The input row is empty, and only its first cell is editable.
    for (int j = 0; j < ClavierGrid->columnCount(); ++j)
        ClavierGrid->setItem(saisie, j, cellule(QString(), j == 0));
    RowEdit = saisie;
    {
        // Blocking stops choisitCellule from running for this programmatic move.
        const QSignalBlocker bloque(ClavierGrid);
        ClavierGrid->setCurrentCell(saisie, 0);
    }
    ClavierGrid->scrollToItem(ClavierGrid->item(saisie, 0));
    // The editor opens only while the box is shown, so a hidden grid never takes the focus.
    if (isVisible()) {
        ClavierGrid->setFocus();
        ClavierGrid->editItem(ClavierGrid->item(saisie, 0));
    }
}
