/*
 * Shows boards, IMPs and averages in three columns of tables, nine categories above and a totals
 * line below. The constructor builds the six grids and then runs SetUpForm, which sums the
 * statistics held in the game state, writes the totals back there and fills the grids through
 * FillLine and LineCells. Clearing asks first, resets the shared statistics and runs SetUpForm
 * again. The dialog keeps references to the state and the prompts, so both must outlive it.
 */
#include "gui/AnalysisForm.h"

#include "deal/GameState.h"
#include "deal/PlayerStats.h"
#include "gui/Screen.h"
#include "scoring/HandCategories.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

namespace tw::gui {

namespace {

constexpr std::array<const char*, 3> GridTitles{"N-S Declaring", "N-S Defending", "All Hands"};

QTableWidget* MakeGrid(QWidget* parent, int rows, const QString& name) {
    auto* g = new QTableWidget(rows, 3, parent);
    g->setObjectName(name);
    g->setHorizontalHeaderLabels(
        {QStringLiteral("Boards"), QStringLiteral("IMPs"), QStringLiteral("Average")});
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    g->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    for (int c = 0; c < 3; ++c)
        g->setColumnWidth(c, 80);
    g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int rowHeight = 22;
    for (int r = 0; r < rows; ++r)
        g->setRowHeight(r, rowHeight);
    if (rows == 1) g->horizontalHeader()->hide();
    // Both scroll bars are off, so the fixed size has to fit the rows exactly: nine rows take 9 *
    // 22 = 198 pixels plus headings and frame, a single row 22 plus the frame.
    g->setFixedSize(3 * 80 + 2 * g->frameWidth(),
                    rows * rowHeight +
                        (rows == 1 ? 0 : g->horizontalHeader()->sizeHint().height()) +
                        2 * g->frameWidth());
    return g;
}
} // namespace

TAnalysisForm::TAnalysisForm(GameState& state, Prompts& prompts, QWidget* parent)
    : QDialog(parent), state_(state), prompts_(prompts) {
    auto* layout = new QGridLayout(this);
    for (int g = 0; g < 3; ++g) {
        auto* title =
            new QLabel(QString::fromLatin1(GridTitles[static_cast<std::size_t>(g)]), this);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title, 0, g + 1);
        grids_[static_cast<std::size_t>(g)] = MakeGrid(this, 9, QStringLiteral("Grid%1").arg(g));
        grids_[static_cast<std::size_t>(g + 3)] =
            MakeGrid(this, 1, QStringLiteral("Grid%1").arg(g + 3));
        layout->addWidget(grids_[static_cast<std::size_t>(g)], 1, g + 1);
        layout->addWidget(grids_[static_cast<std::size_t>(g + 3)], 2, g + 1);
    }
    // The row names beside the first grid, one per line.
    auto* names = new QWidget(this);
    auto* nameLayout = new QVBoxLayout(names);
    // The top margin skips the grid's column headings, and the unspaced 22-pixel labels match
    // rowHeight in MakeGrid; if one changes alone, the names drift away from their rows.
    nameLayout->setContentsMargins(0, grids_[0]->horizontalHeader()->sizeHint().height(), 0, 0);
    nameLayout->setSpacing(0);
    for (int r = 0; r < 9; ++r) {
        auto* l =
            new QLabel(ToQString(scoring::HandCategoryLabels[static_cast<std::size_t>(r)]), names);
        l->setFixedHeight(22);
        nameLayout->addWidget(l);
    }
    layout->addWidget(names, 1, 0, Qt::AlignTop);
    auto* totals = new QLabel(ToQString(scoring::HandCategoryLabels[9]), this);
    layout->addWidget(totals, 2, 0);
    auto* clear = new QPushButton(QStringLiteral("Clear Scores"), this);
    clear->setObjectName(QStringLiteral("ClearBtn"));
    connect(clear, &QPushButton::clicked, this, &TAnalysisForm::ClearBtnClick);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(clear, 3, 1);
    layout->addWidget(ok, 3, 3);
    SetUpForm();
    FormActivate();
}

void TAnalysisForm::FormActivate() {
    ColorForm(this, state_.Options.ScreenColours, false);
    for (auto* g : grids_)
        g->clearSelection();
}

std::array<QString, 3> TAnalysisForm::LineCells(std::int32_t boards, double imps) {
    // Without boards the average would divide by zero, so the line stays blank. With 4 boards and
    // 10 IMPs the cells read 4, 10.00 and 2.50, padded to nine characters.
    if (boards == 0) return {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
    return {QString::asprintf("%9d", boards), QString::asprintf("%9.2f", imps),
            QString::asprintf("%9.2f", imps / boards)};
}

void TAnalysisForm::FillLine(QTableWidget* grid, int row, std::int32_t boards, double imps) {
    const auto cells = LineCells(boards, imps);
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(cells[static_cast<std::size_t>(c)]);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The table owns the item and deletes the one it replaces, so a refill needs no cleanup.
        grid->setItem(row, c, item);
    }
}

void TAnalysisForm::SetUpForm() {
    setWindowTitle(QStringLiteral("Scoring Analysis for ") + ToQString(state_.Options.PlayerName));
    auto& counts = state_.StatCounts;
    auto& imps = state_.StatImps;
    // Row 9 is kept in the shared state beside the categories, so it must restart from zero;
    // otherwise a second call would add the sums onto the old totals.
    counts[9] = {0, 0};
    imps[9] = {0.0, 0.0};
    for (int r = 0; r < 9; ++r)
        for (int c = 0; c < 2; ++c) {
            counts[9][static_cast<std::size_t>(c)] +=
                counts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            imps[9][static_cast<std::size_t>(c)] +=
                imps[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        }
    for (int r = 0; r < 10; ++r) {
        const auto& n = counts[static_cast<std::size_t>(r)];
        const auto& v = imps[static_cast<std::size_t>(r)];
        // Rows 0 to 8 go to grids 0 to 2 at their own index; row 9 gives base 3 and row 0, the
        // single line of grids 3 to 5.
        const int base = r < 9 ? 0 : 3;
        const int row = r < 9 ? r : 0;
        FillLine(grids_[static_cast<std::size_t>(base)], row, n[0], v[0]);
        FillLine(grids_[static_cast<std::size_t>(base + 1)], row, n[1], v[1]);
        // The combined average comes from the sums, not from the two averages: 2 boards with 6
        // IMPs and 1 board with -3 give 3 boards, 3 IMPs and 1.00.
        FillLine(grids_[static_cast<std::size_t>(base + 2)], row, n[0] + n[1], v[0] + v[1]);
    }
}

void TAnalysisForm::ClearBtnClick() {
    if (!prompts_.AskYesNo("Zero out all scores?")) return;
    deal::ClearStatistics(state_);
    SetUpForm();
}

} // namespace tw::gui
