-- Tables of the player's database, one per record type in src/persistence/records.h; column
-- names and order must match src/persistence/table_mapping.h.
CREATE TABLE "CakeShop" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "ShopID" TEXT, "Amount" INTEGER, "Level" INTEGER);
CREATE TABLE "CakeShopExterior" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "ExteriorID" TEXT, "Using" INTEGER);
CREATE TABLE "CakeShopRecipe" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "CakeID" TEXT, "Level" INTEGER);
CREATE TABLE "CakeElementCollect" ("ID" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "ElementID" TEXT, "Amount" INTEGER);
