-- Rows the game ships with. Decorations and recipes start empty and grow by inserts; buildings
-- and ingredients are only ever updated, so every one of them needs its row here.
BEGIN;
-- The village's buildings (the catalogue's construction-site picture is not a building).
INSERT INTO "CakeShop" ("ShopID", "Amount", "Level") VALUES ('Store', 0, 1), ('Lab', 0, 1), ('Shop', 0, 1);
-- One per collectible ingredient, in CollectibleType order.
INSERT INTO "CakeElementCollect" ("ElementID", "Amount") VALUES
    ('Cake', 0), ('Cupcake', 0), ('Donut', 0), ('Choco', 0),
    ('Egg', 0), ('Flour', 0), ('Milk', 0), ('Sugar', 0);
COMMIT;
