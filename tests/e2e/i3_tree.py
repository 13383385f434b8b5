"""What the layout tree of i3 or sway (get_tree) says of windows, for the tests."""


def workspace_of(tree, matches):
    """The number of the workspace that holds the first node matches(node) takes, or None."""
    def walk(node, workspace):
        if node.get("type") == "workspace":
            workspace = node.get("num")
        if matches(node):
            return workspace
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = walk(child, workspace)
            if found is not None:
                return found
        return None
    return walk(tree, None)


def dock_of(tree, matches):
    """The name of the dock area ("topdock", "bottomdock") that holds the first node
    matches(node) takes, or None when it is in none (tiled or floating on a workspace)."""
    def walk(node, dock):
        if node.get("type") == "dockarea":
            dock = node.get("name")
        if matches(node):
            return dock or ""
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = walk(child, dock)
            if found is not None:
                return found
        return None
    found = walk(tree, None)
    return found or None
