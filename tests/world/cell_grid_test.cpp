// The grid's lists against a plain list per cell, through every way of linking and unlinking.
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "world/cell_grid.h"

namespace halvrost {
namespace {

// One deque per cell mirrors the grid; only three cells are used, so the random cell numbers below
// stay in 0 to 2.
struct Model {
    std::array<std::deque<std::uint16_t>, 3> cells;

    // Removing the id from every cell matches a grid where an id sits in at most one list, so
    // relinking must move an id rather than duplicate it.
    void unlink(std::uint16_t id) {
        for (auto& cell : cells) std::erase(cell, id);
    }
};

// Each spot's x equals its id, which lets expect_same check that spots travel with their ids.
CellSpot spot_of(std::uint16_t id) { return {.x = id, .y = -id, .z = id % 7, .effect = 0}; }

// Compares each cell's ids in order, each spot's x against its id, and each id's item_cell against
// the cell; ASSERT stops at the first step that differs.
void expect_same(const CellGrid& grid, const Model& model, int step) {
    for (std::size_t c = 0; c < model.cells.size(); ++c) {
        const auto ids = grid.items(c);
        ASSERT_EQ(std::vector<std::uint16_t>(ids.begin(), ids.end()),
                  std::vector<std::uint16_t>(model.cells[c].begin(), model.cells[c].end()))
            << "cell " << c << " step " << step;
        const auto spots = grid.spots(c);
        for (std::size_t k = 0; k < ids.size(); ++k) ASSERT_EQ(spots[k].x, ids[k]) << step;
        for (const std::uint16_t id : ids) ASSERT_EQ(grid.item_cell(id), static_cast<std::int32_t>(c)) << step;
    }
}

TEST(CellGrid, ListsMatchAPlainListThroughLinksUnlinksCopiesAndClears) {
    std::mt19937 random(11);
    CellGrid grid;
    Model model;
    std::uint16_t next_id = 1;
    for (int step = 0; step < 4000; ++step) {
        const auto cell = static_cast<std::int32_t>(random() % 3);
        // A fresh id, or one handed out before: link_all_back takes only fresh ones.
        const std::uint16_t id =
            next_id == 1 || random() % 4 == 0 ? next_id++ : static_cast<std::uint16_t>(1 + random() % (next_id - 1));
        switch (random() % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
            grid.link_front(id, cell, spot_of(id));
            // The model unlinks before pushing because linking an id that is already in a list
            // moves it.
            model.unlink(id);
            model.cells[static_cast<std::size_t>(cell)].push_front(id);
            break;
        case 4:
        case 5:
            grid.link_back(id, cell, spot_of(id));
            model.unlink(id);
            model.cells[static_cast<std::size_t>(cell)].push_back(id);
            break;
        case 6:
        case 7:
            grid.unlink(id);
            model.unlink(id);
            break;
        case 8: {
            // The chain always takes two fresh ids past next_id, as link_all_back requires.
            const std::vector<std::uint16_t> chain{next_id, static_cast<std::uint16_t>(next_id + 1)};
            next_id += 2;
            const std::vector<CellSpot> spots{spot_of(chain[0]), spot_of(chain[1])};
            grid.link_all_back(cell, chain, spots);
            model.cells[static_cast<std::size_t>(cell)].insert(model.cells[static_cast<std::size_t>(cell)].end(),
                                                               chain.begin(), chain.end());
            break;
        }
        default:
            if (random() % 20 == 0) {
                grid.clear();
                model = Model{};
            } else {
                CellGrid copy;
                // The copy gets an item of its own first, so the assignment must replace its lists
                // rather than merge them; the grid is then rebuilt through the copy constructor.
                copy.link_front(9999, 2, spot_of(9999));
                copy = grid;
                grid = CellGrid(copy);
            }
        }
        expect_same(grid, model, step);
    }
}

// A grid may take over the lists of one gone, with their room: it still starts empty.
TEST(CellGrid, AGridMadeAfterAFullOneWentStartsEmpty) {
    {
        // The destroyed grid leaves lists with ids and spare room behind; a new grid must start
        // with none of 5, 6 or 7 linked.
        CellGrid gone;
        gone.link_back(5, 1, spot_of(5));
        gone.link_front(6, 1, spot_of(6));
        gone.link_front(7, 2, spot_of(7));
        gone.unlink(7);  // cell 2 keeps only front room
    }
    CellGrid grid;
    Model model;
    expect_same(grid, model, 0);
    grid.link_back(8, 1, spot_of(8));
    grid.link_front(9, 2, spot_of(9));
    const std::vector<std::uint16_t> chain{10, 11};
    const std::vector<CellSpot> spots{spot_of(10), spot_of(11)};
    grid.link_all_back(0, chain, spots);
    model.cells = {std::deque<std::uint16_t>{10, 11}, {8}, {9}};
    expect_same(grid, model, 1);
    for (const std::uint16_t id : {5, 6, 7}) EXPECT_FALSE(grid.linked(id)) << id;
}

}  // namespace
}  // namespace halvrost
